#pragma once
// One item of a word-choice quiz: its type ("wordPractise": judged on the first tap;
// "wordChoose": judged by the confirm button), its options (the right one first, then the
// distractors in the order drawn), the position of the asked line in the source lines, and
// the explanation the choice page writes for the result strip.
#include "core/records/Record.h"
#include "threestep/WordQuizOption.h"

class WordQuizItem : public Record {
public:
    static inline const QString WORD_PRACTISE = QStringLiteral("wordPractise");
    static inline const QString WORD_CHOOSE = QStringLiteral("wordChoose");

    using Record::Record;
    static WordQuizItem create(const QString& type, const QList<WordQuizOption>& options, unsigned examNum) {
        WordQuizItem item(fresh());
        item.set(QStringLiteral("type"), type);
        ArrayPtr list = Array::create();
        for (const WordQuizOption& o : options)
            list->append(o.value());
        item.set(QStringLiteral("examData"), Value(list));
        item.set(QStringLiteral("examNum"), examNum);
        return item;
    }
    QString type() const { return text(QStringLiteral("type")); }
    QList<WordQuizOption> examData() const {
        return recordsOf<WordQuizOption>(list(QStringLiteral("examData")));
    }
    unsigned examNum() const { return unsigned(number(QStringLiteral("examNum"))); }
    bool hasExplain() const { return m_obj && m_obj->has(QStringLiteral("explain")); }
    QString explain() const { return text(QStringLiteral("explain")); }
    void setExplain(const QString& v) const { set(QStringLiteral("explain"), v); }
};
