#pragma once
// The on/off toggle of the dialogue and word-list players: two pictures, one per state, of
// which one shows. A tap flips the toggle's own state first and then announces
// "controlBtnClick" (not bubbling), so the host's handler sees the new state and may set it
// again. Hosts tell their toggles apart by their object names (`playBtn`, `loopBtn`,
// `loopSingleBtn`).
#include "shell/DispatcherWidget.h"

#include <QPixmap>

class PictureBox;

class ControlBtn : public DispatcherWidget {
public:
    static inline const QString CLICK_CONTROL_BTN = QStringLiteral("controlBtnClick");
    /// First picture shown: the state at creation.
    static inline const QString BTN_OFF = QStringLiteral("btnOff");
    /// Second picture shown.
    static inline const QString BTN_ON = QStringLiteral("btnOn");

    explicit ControlBtn(QWidget* parent = nullptr);

    /// The two pictures, for "btnOff" and for "btnOn".
    void setBtnArray(const QPixmap& off, const QPixmap& on);
    QPixmap btnPicture(int index) const;

    QString currentState() const { return m_state; }
    /// "btnOff" or "btnOn"; any other text is ignored.
    void setCurrentState(const QString& state);
    bool isOn() const { return m_state == BTN_ON; }

    /// The picture widgets: 0 shows in "btnOff", 1 in "btnOn".
    QWidget* picture(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tapped();
    PictureBox* m_off;
    PictureBox* m_on;
    QString m_state = BTN_OFF;
};
