#pragma once
// One key of the letter keyboard: its text on a face of its colour, the face sinking 3 px
// while pressed. A tap types the key's text into the engine's selected field (the hint key
// types nothing); every release over the key plays the key sound through the engine's
// player. The hint key shows the selected field's expected form from its press until its
// release, or until the pointer leaves it, the press is cancelled, or the key is hidden.
#include <QWidget>

class TapTracker;

namespace Exam {

class IExamEngine;

class AlphabetButton : public QWidget {
public:
    static inline const QString TYPE_SOUND = QStringLiteral("Asset/type.mp3");

    AlphabetButton(IExamEngine& engine, QWidget* parent = nullptr);

    QString btnStr() const { return m_btnStr; }
    void setBtnStr(const QString& text);
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 rgb);
    /// The key that holds the hint ("提示"); set by the keyboard.
    void setHintKey(bool on) { m_hint = on; }
    bool isHintKey() const { return m_hint; }
    /// The face's offset: 3 while pressed.
    int faceOffset() const { return m_down ? 3 : 0; }
    void setFontSize(double px);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void press();
    void release();
    /// The press ends without a release over the key: no sound, no typing.
    void rollOut();

    IExamEngine& m_engine;
    TapTracker* m_tap;
    QString m_btnStr;
    quint32 m_backColor = 0xFFFFFF;
    bool m_hint = false;
    bool m_down = false;
    double m_fontSize = 16;
};

} // namespace Exam
