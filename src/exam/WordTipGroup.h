#pragma once
// The meaning bubble of the word-meaning page: a rounded bubble with its text.
#include <QWidget>

class QLabel;

namespace Exam {

class WordTipGroup : public QWidget {
public:
    explicit WordTipGroup(QWidget* parent = nullptr);
    QString wordTip() const { return m_wordTip; }
    void setWordTip(const QString& text);
    QLabel* word() const { return m_word; }
    void setFontSize(double px);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QString m_wordTip;
    QLabel* m_word;
};

} // namespace Exam
