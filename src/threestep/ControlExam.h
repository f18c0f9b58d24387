#pragma once
// The word quiz's judge: it serves the runner that started the current run (the full-screen
// quiz or the word-ordering run), takes the taps of the page at the centre, judges the item
// (a word-practise item on its first tap, the others when the confirm button reads "确认"),
// counts right and wrong answers on the runner's progress bar, plays the right or wrong
// sound, and runs the commands of the confirm button's other labels: "继续" (next item),
// "重新开始" and "再来一次" (the run again). It keeps no result beyond the two counts.
#include "core/Value.h"
#include "exam/ExamSeams.h"
#include "threestep/ChoiceRow.h"
#include "threestep/QuizSeams.h"

#include <QStringList>
#include <memory>

class ControlExam {
    struct Token {
        explicit Token() = default;
    };

public:
    static inline const QString SURE = QStringLiteral("确认");
    static inline const QString GO_ON = QStringLiteral("继续");
    static inline const QString RESTART = QStringLiteral("重新开始");
    static inline const QString AGAIN = QStringLiteral("再来一次");
    static inline const QString ARRAY = QStringLiteral("array");
    static inline const QString RIGHT_MP3 = QStringLiteral("Asset/right.mp3");
    static inline const QString WRONG_MP3 = QStringLiteral("Asset/wrong.mp3");
    /// The wait between a right word-practise tap and the next item.
    static constexpr int kStepMs = 500;

    explicit ControlExam(Token) {}
    static ControlExam& getInstance();

    /// Counts to 0; `runner` is the runner from now on.
    void startExam(NewPlayer::IQuizRunner* runner);
    /// The page now at the centre: its strip and item become current, and by its kind it plays
    /// its prompt (choice pages) or waits for its first tap (word practise).
    void getPresentExam(NewPlayer::IQuizPage* page);
    /// A pool tile of the word-ordering page tapped (type "array"): a copy of it is placed.
    void upAnswer(Exam::IOrderTile* tile, const QString& type = ARRAY);
    /// An option row selected: "wordChoose" (word practise) is judged at once, "choose" and
    /// any other type wait for the confirm button.
    void upAnswer(const ChoiceRow& row, const QString& type);
    /// The placed copy of a tile tapped: it goes back to the pool.
    void resetArrayAnswer(Exam::IOrderTile* tile);
    /// The confirm button's label; any text but the four commands does nothing.
    void estimateExam(const QString& label);
    /// The runner's screen closes: counts to 0, the pending step cancelled, the sound stopped,
    /// the last word-ordering and choice pages cleaned.
    void cleanAll();

    /// A page or a runner that goes away; the judge stops calling it.
    void forgetPage(NewPlayer::IQuizPage* page);
    void forgetRunner(NewPlayer::IQuizRunner* runner);

    unsigned rightNum() const { return m_rightNum; }
    unsigned wrongNum() const { return m_wrongNum; }
    bool isUpdate() const { return m_isUpdate; }
    unsigned arrayNum() const { return m_arrayNum; }
    unsigned allArrayNum() const { return m_allArrayNum; }
    QString lastAnswer() const { return m_lastAnswer; }
    QStringList arrayAc() const { return m_arrayAc; }
    NewPlayer::IQuizRunner* examView() const { return m_runner; }
    NewPlayer::IQuizStrip* resultGroup() const { return m_strip; }
    ObjectPtr examAc() const { return m_item; }
    /// The 500 ms step is pending.
    bool stepPending() const { return m_step != 0; }

private:
    void showCounts();
    void judgeChoice();
    void judgeArray();
    void play(const QString& address);
    void cancelStep();

    NewPlayer::IQuizRunner* m_runner = nullptr;
    NewPlayer::IWordOrderPage* m_orderPage = nullptr;
    NewPlayer::IWordChoicePage* m_choicePage = nullptr;
    NewPlayer::IWordChoicePage* m_practisePage = nullptr;
    NewPlayer::IQuizPage* m_page = nullptr;
    NewPlayer::IQuizStrip* m_strip = nullptr;
    ObjectPtr m_item;
    ChoiceRow m_answerRow;
    QString m_lastTileText;
    unsigned m_rightNum = 0;
    unsigned m_wrongNum = 0;
    bool m_isUpdate = false;
    QStringList m_arrayAc;
    unsigned m_allArrayNum = 0;
    QString m_lastAnswer;
    unsigned m_arrayNum = 0;
    int m_step = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
