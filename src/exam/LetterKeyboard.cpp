/*
 * Turns the key specs FillRules gives into AlphabetButton children and lays them out in centred
 * rows. build() fills m_specs and m_rows in step, so that place() can read the width and height of
 * a key at the same row and position. Before a build, place() only sizes the area, and new keys
 * have no geometry until it runs again.
 */
#include "exam/LetterKeyboard.h"

#include "exam/AlphabetButton.h"

#include <QtMath>

namespace Exam {

namespace {
constexpr double kRowGap = 0.012; // of the page height
constexpr double kKeyGap = 0.008; // of the page width
} // namespace

LetterKeyboard::LetterKeyboard(IExamEngine& engine, QWidget* parent) : QWidget(parent), m_engine(engine) {}

void LetterKeyboard::build(const QString& listStr, FillRules::Page page, bool isExam,
                           const QString& hintText) {
    // The old keys are deleted at once, so pointers taken earlier from row() or key() are dead
    // after a rebuild.
    qDeleteAll(findChildren<AlphabetButton*>(Qt::FindDirectChildrenOnly));
    m_specs = FillRules::rows(listStr, page, isExam, hintText);
    m_rows.clear();
    for (int r = 0; r < m_specs.size(); ++r) {
        QList<AlphabetButton*> keys;
        for (int k = 0; k < m_specs.at(r).size(); ++k) {
            const KeySpec& spec = m_specs.at(r).at(k);
            auto* key = new AlphabetButton(m_engine, this);
            key->setBtnStr(spec.text);
            key->setBackColor(spec.color);
            key->setHintKey(r == 2 && page == FillRules::Page::Verbs && !isExam && k == 0);
            key->show();
            keys.append(key);
        }
        m_rows.append(keys);
    }
}

int LetterKeyboard::heightFor(int pageHeight) {
    return qRound(pageHeight * (3 * FillRules::kKeyHeight + 2 * kRowGap));
}

void LetterKeyboard::place(QSize page, int y, double fontPx) {
    const int w = page.width(), h = page.height();
    setGeometry(0, y, w, heightFor(h));
    const int gap = qRound(kKeyGap * w);
    int top = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<AlphabetButton*>& keys = m_rows.at(r);
        int rowWidth = 0;
        // The sum uses the same rounded widths and gap as the placing below. On a page 1000 wide,
        // three keys of 0.1 give 100 + 108 + 108 = 316, so the row starts at 342.
        for (int k = 0; k < keys.size(); ++k)
            rowWidth += qRound(m_specs.at(r).at(k).width * w) + (k ? gap : 0);
        int x = (w - rowWidth) / 2; // a long second row may run past the edges
        for (int k = 0; k < keys.size(); ++k) {
            const KeySpec& spec = m_specs.at(r).at(k);
            const int kw = qRound(spec.width * w);
            keys.at(k)->setGeometry(x, top, kw, qRound(spec.height * h));
            keys.at(k)->setFontSize(fontPx);
            x += kw + gap;
        }
        top += qRound((FillRules::kKeyHeight + kRowGap) * h);
    }
}

// With equal texts the first key wins, searching from the top row and left to right.
AlphabetButton* LetterKeyboard::key(const QString& text) const {
    for (const QList<AlphabetButton*>& keys : m_rows)
        for (AlphabetButton* k : keys)
            if (k->btnStr() == text) return k;
    return nullptr;
}

} // namespace Exam
