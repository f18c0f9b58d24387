#pragma once
// A label that acts on a tap: a press and a release of the left button inside it. Its text
// is always shown as plain text.
#include <QLabel>
#include <functional>

class TapLabel : public QLabel {
public:
    explicit TapLabel(const QString& text = {}, QWidget* parent = nullptr, std::function<void()> onTap = {});
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> m_onTap;
    bool m_down = false;
};
