#pragma once
// A label that acts on a tap (TapTracker: a press and a release of the left button inside
// it, with no drag in between). Its text is always shown as plain text.
#include <QLabel>
#include <functional>

class TapTracker;

class TapLabel : public QLabel {
public:
    explicit TapLabel(const QString& text = {}, QWidget* parent = nullptr, std::function<void()> onTap = {});
    void setOnTap(std::function<void()> onTap);

private:
    TapTracker* m_tap;
};
