#pragma once
// The prompt bubble of the ordering page: the prompt `sub` beside a sound icon, in a bubble with
// a small tail. Its states "right" (the first) and "left" differ in the tail and in where the
// body stands. A tap anywhere on it goes to its owner (onTap).
#include <QFont>
#include <QWidget>
#include <functional>

class QLabel;
class PictureBox;

namespace Exam {

class Dialogue : public QWidget {
public:
    explicit Dialogue(QWidget* parent = nullptr);

    QString sub() const { return m_sub; }
    void setSub(const QString& text);
    QLabel* subTxt() const { return m_subTxt; }
    /// The sound icon; its owner hides it where the prompt has no sound.
    PictureBox* sound() const { return m_sound; }
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    /// The tail of a state, as path data.
    static QString tailPath(const QString& state);
    /// The prompt's text size; a prompt too long for the bubble at this size shows smaller.
    void setFontSize(double px);
    /// The text the label shows for a prompt: the prompt with places to wrap after bare commas.
    static QString shownText(const QString& sub);
    /// Whether a text wrapped in a box of this size shows whole in this font.
    static bool textFits(const QFont& font, const QSize& box, const QString& text);

    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void layoutParts();
    void fitText();
    QString m_sub;
    double m_fontSize = 0;
    QString m_state = QStringLiteral("right");
    QLabel* m_subTxt;
    PictureBox* m_sound;
};

} // namespace Exam
