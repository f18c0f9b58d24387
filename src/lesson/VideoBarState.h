#pragma once
// What the video control bar holds and decides: its play/pause state, the slider's range and
// value, the time text and the end rule. The bar widget shows it and sends the events.
#include <QString>

class VideoBarState {
public:
    static inline const QString PLAY = QStringLiteral("play");
    static inline const QString STOP = QStringLiteral("stop");

    /// The total: allTime = totalText, the slider's maximum = totalSeconds, the time text
    /// "00:00 / " + totalText.
    void setTimeMessage(const QString& totalText, double totalSeconds);
    /// The slider's value (held between 0 and its maximum), the position text of it, the time
    /// text "position / total". True when the end rule holds.
    bool setProgress(int seconds);
    /// "play" or "stop"; any other text changes nothing.
    void setState(const QString& state);
    /// The play/pause tap: switches the state (to "stop" while playing, else to "play").
    void toggle();
    /// The learner moves the thumb: the value and the time text "position /total".
    void dragTo(double seconds);

    QString allTime() const { return m_allTime; }
    QString localTime() const { return m_localTime; }
    QString text() const { return m_text; }
    bool isStop() const { return m_isStop; }
    /// The picture of state "play" shows (the video plays).
    bool playShown() const { return m_playShown; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }

private:
    double clamp(double seconds) const;

    QString m_allTime = QStringLiteral("00:00");
    QString m_localTime = QStringLiteral("00:00");
    QString m_text = QStringLiteral("00:00 / 00:00");
    bool m_isStop = false;
    bool m_playShown = true;
    double m_maximum = 0;
    double m_value = 0;
};
