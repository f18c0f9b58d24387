#pragma once
// The word-list player: a word lesson as a scrolling list, one row per word. The current word
// is the list's selected row, which shows the speaker mark; a row that becomes selected plays
// its word, except when the selection comes from a tap on that row (the tap plays it). The
// same three toggles as the dialogue player drive the chain (play, loop-all, loop-one, 500 ms
// between words), and the same two caption buttons open the practice and listen-and-record
// runs. Unlike the dialogue player, a tap on a row cancels no pending step or repeat, and a
// tap on loop-one restarts a pending pause.
#include "core/Value.h"
#include "lesson/LessonPlayerPanel.h"
#include "lesson/WordList.h"

struct LessonPanelRequest;

class WordLearnView : public LessonPlayerPanel {
public:
    explicit WordLearnView(QWidget* parent = nullptr);
    ~WordLearnView() override;

    /// The panel of entries of types "word" and "preWord": data is the lesson's allSubArray.
    static LessonPanel* createPanel(const LessonPanelRequest& request, QWidget* parent);

    /// The list of lines, one row each; the rows are built by creationComplete() (or at the
    /// first show).
    void setData(const ArrayPtr& lines);
    ArrayPtr data() const { return m_data; }
    /// The heading of the title area.
    void setTitle(const QString& title);
    /// The heading of a list: its own title, or the name of its kind when its file has none.
    static QString headingFor(const QString& entryType, const QString& listTitle);
    void creationComplete() override;

    void backClean() override;

    // Named parts (besides those of the bars).
    WordList* wordList = nullptr;

private:
    void createChildren();
    void layoutChildren() override;

    void listTapped();
    void playRow(int index);

    int chainCount() const override { return wordList->count(); }
    void chainPlay(int index, bool wrapped) override;
    void chainStart() override;

    ArrayPtr m_data;
    QString m_title;
    bool m_created = false;
};
