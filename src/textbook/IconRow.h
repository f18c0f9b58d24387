#pragma once
// A list row with an icon, a text line and a decorator picture at its end, drawn as a card
// that looks pressed under the finger. The decorator's size can be set (applied to a
// decorator that exists and to one created later); icon and decorator are drawn smoothly.
// A tap anywhere on the row calls tapped().
#include "shell/DispatcherWidget.h"
#include "shell/PictureBox.h"

#include <optional>

class QLabel;
class TapTracker;

class IconRow : public DispatcherWidget {
public:
    explicit IconRow(QWidget* parent = nullptr);

    std::optional<double> decoratorWidth() const { return m_decoratorWidth; }
    std::optional<double> decoratorHeight() const { return m_decoratorHeight; }
    void setDecoratorWidth(double w);
    void setDecoratorHeight(double h);
    /// The decorator picture (null until the row has one).
    PictureBox* getDecorator() const { return m_decorator; }
    PictureBox* icon() const { return m_icon; }
    QLabel* label() const { return m_label; }

protected:
    virtual void tapped() = 0;
    void setText(const QString& text);
    /// Shows a picture as the decorator, creating it when the row has none.
    void setDecoratorSource(const QString& path);
    void clearDecorator();
    /// The label's font family ("" keeps the app font).
    void setFontFamily(const QString& family) { m_family = family; }
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    PictureBox* m_icon;
    QLabel* m_label;
    PictureBox* m_decorator = nullptr;
    std::optional<double> m_decoratorWidth;
    std::optional<double> m_decoratorHeight;
    QString m_family;
    TapTracker* m_tap;
};
