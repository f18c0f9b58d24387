#pragma once
// An action button of the tip balloon: a raised white face over a shadow layer that sinks
// 4 px while pressed; a tap sends the bubbling "clickChooseBtn". The event carries nothing:
// its listener reads the button's `chooseBtnData` and `btnType`. One event is made at the
// first tap and sent again at every later one.
#include "core/Value.h"
#include "shell/CustomEvent.h"
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <memory>

class TapTracker;

class ChooseButton : public DispatcherWidget {
public:
    explicit ChooseButton(QWidget* parent = nullptr);

    QString buttonText() const { return m_buttonText; }
    void setButtonText(const QString& text);
    QColor labelColr() const { return m_labelColr; }
    void setLabelColr(const QColor& colour);
    /// The level record the button starts.
    Value chooseBtnData;
    /// The action kind the controller reads ("learn" on a sound level).
    QString btnType;

    /// The face's drop while pressed (0 or 4).
    int faceY() const { return m_faceY; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tapped();

    QString m_buttonText;
    QColor m_labelColr;
    int m_faceY = 0;
    TapTracker* m_tap;
    std::unique_ptr<CustomEvent> m_event;
};
