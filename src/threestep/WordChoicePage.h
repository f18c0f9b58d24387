#pragma once
// What the word quiz's two choice pages share, over the textbook's choice page (instruction,
// title area, option list with one selected row): the item, the rows with their mode, the
// row of the asked line, the loudspeaker in the title area, whose tap plays the prompt, and
// the page's result strip. A row of a sound-answer mode plays its own line on every tap.
#include "exam/ChoicePage.h"
#include "threestep/ChoiceRow.h"
#include "threestep/QuizSeams.h"

class PictureBox;

namespace NewPlayer {

class ExamStateGroup;

class WordChoicePage : public Exam::ChoicePage, public IWordChoicePage {
public:
    ~WordChoicePage() override;

    QString mode() const { return m_mode; }
    ChoiceRow rightObj() const { return m_rightObj; }
    /// The rows in the order shown.
    QList<ChoiceRow> rowRecords() const { return m_records; }
    ExamStateGroup* resultGroup() const { return m_resultGroup; }
    PictureBox* soundIcon() const { return m_sound; }
    /// The title's font size (computed at the first call and kept).
    double getTitleSize();

    // IQuizPage.
    QuizPageKind quizKind() const override { return m_kind; }
    ObjectPtr quizItem() const override { return m_item; }
    IQuizStrip* quizStrip() override;
    /// Nothing to release: the rows go with the page.
    void cleanAll() override {}
    void setOptionsTakeTaps(bool on) override { Exam::ChoicePage::setOptionsTakeTaps(on); }
    /// Plays the asked line when the page's mode asks by sound (a word-practise page always).
    void playMp3() override;

protected:
    WordChoicePage(QuizPageKind kind, QWidget* parent);
    /// Shows the rows; `rightObj` is the asked line's row (null on a fixed question).
    void showRows(const ObjectPtr& item, const QString& mode, const QList<ChoiceRow>& rows,
                  const ChoiceRow& rightObj);
    virtual bool promptPlays() const = 0;
    void optionTapped(Exam::ChooseItemRender* row) override;
    void layoutPage() override;
    /// The top of the option list.
    virtual int listY() const = 0;

private:
    QuizPageKind m_kind;
    ObjectPtr m_item;
    QString m_mode;
    ChoiceRow m_rightObj;
    QList<ChoiceRow> m_records;
    ExamStateGroup* m_resultGroup;
    PictureBox* m_sound;
    double m_titleSize = 0;
};

} // namespace NewPlayer
