/*
 * Builds a word quiz from a list of lines. creatWordExam() stores the lines and type, and build()
 * then draws the lines in random order, has makeItem() choose distractors, and inserts each item
 * at a drawn position. The later calls reuse the stored lines and type, so creatWordExam() has to
 * run first for them to yield items.
 */
#include "threestep/CreatExamData.h"

#include "core/Random.h"
#include "core/Singleton.h"

#include <cmath>

CreatExamData& CreatExamData::getInstance() {
    return Singleton<CreatExamData>::get(Token{});
}

int CreatExamData::drawPosition(int length) {
    if (length <= 1) return 0;
    const int p = int(std::floor(Random::next() * (length - 1) + 0.5));
    return qBound(0, p, length - 1);
}

ArrayPtr CreatExamData::creatWordExam(const ArrayPtr& lines, const QString& type) {
    m_lines = lines;
    m_type = type;
    m_current = Array::create();
    build();
    return m_current;
}

void CreatExamData::build() {
    const int n = m_lines ? m_lines->size() : 0;
    QList<int> pool;
    for (int i = 0; i < n; ++i)
        pool.append(i);
    for (int k = 0; k < n; ++k) {
        // takeAt() removes the drawn index from the pool, so no line is asked twice.
        const int line = pool.takeAt(drawPosition(int(pool.size())));
        const WordQuizItem item = makeItem(line);
        m_current->insert(drawPosition(m_current->size()), item.value());
    }
}

WordQuizItem CreatExamData::makeItem(int line) const {
    const int n = m_lines ? m_lines->size() : 0;
    QList<int> candidates;
    for (int i = 0; i < n; ++i)
        if (i != line) candidates.append(i);
    QList<WordQuizOption> options{WordQuizOption::create(true, LessonLine(m_lines->at(line)))};
    // Distinct other lines only: a lesson with too few lines gives fewer distractors.
    const int count = qMin(distractorCount(m_type), int(candidates.size()));
    for (int d = 0; d < count; ++d) {
        const int other = candidates.takeAt(drawPosition(int(candidates.size())));
        options.append(WordQuizOption::create(false, LessonLine(m_lines->at(other))));
    }
    return WordQuizItem::create(m_type, options, unsigned(line));
}

void CreatExamData::addNewPractise(unsigned examNum) {
    if (!m_lines || int(examNum) >= m_lines->size()) return;
    m_current->append(makeItem(int(examNum)).value());
}

ArrayPtr CreatExamData::reCreatExamAC() {
    // This empties the very list handed out earlier; the new items go into a separate one.
    m_current->clear();
    m_current = Array::create();
    build();
    return m_current;
}
