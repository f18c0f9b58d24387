#pragma once
// The press-effect button of the wrong-answer book: a face (`topGroup`) over a darker base,
// which sinks 3 pixels while pressed and comes back when the pointer is let go, leaves the
// button or the button loses focus. It sends no event of its own: its host follows its taps.
#include <QWidget>

class QLabel;
class TapTracker;

class VIPBtn : public QWidget {
public:
    explicit VIPBtn(QWidget* parent = nullptr);

    QString buttonText() const;
    void setButtonText(const QString& text);
    /// The face; its vertical position is the press effect (0 at rest, 3 pressed).
    QWidget* topGroup = nullptr;
    /// The taps on the button (the host sets its onTap).
    TapTracker* taps() const { return m_taps; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sink(bool down);
    QLabel* m_label = nullptr;
    TapTracker* m_taps = nullptr;
};
