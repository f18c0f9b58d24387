// The verb and the word fill-in pages with the textbook engine, answered with real clicks:
// the verb page over book 1's verbs page (title, fields and their places, the keyboard's keys
// and rows), typing every form on the keys and judging it right and wrong, the hint key
// showing the expected form only while it is held, taps on fields after judging; the word
// page's keyboard, heading and judging.
#include "PageRig.h"
#include "core/records/MatchTile.h"
#include "exam/AlphabetButton.h"
#include "exam/CustomPlayMp3.h"
#include "exam/FillRules.h"
#include "exam/FillVerbsButton.h"
#include "exam/FillVerbsExamGroup.h"
#include "exam/FillWordButton.h"
#include "exam/FillWordExamGroup.h"
#include "exam/LetterKeyboard.h"
#include "shell/Effect.h"

#include <QLabel>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
// Builds the items anew on each call and returns the first verb's. It gives a null item when the
// page has no fill-in verbs.
ExerciseItem bookOneVerbItem() {
    ListBuilder b;
    auto out = Array::create();
    b.generateMatchAc(out, bookOneVerbs().msArray);
    const QList<ExerciseItem> fills = itemsOfType(out, QStringLiteral("fillVerbs"));
    return fills.isEmpty() ? ExerciseItem() : fills.first();
}
// The labels of one keyboard row in key order, so a whole row can be compared at once.
QStringList keyTexts(const LetterKeyboard& k, int row) {
    QStringList out;
    for (AlphabetButton* b : k.row(row))
        out << b->btnStr();
    return out;
}
// A snapshot of every field's state in row order; taken before and after a click, it shows whether
// anything changed.
QStringList states(const FillVerbsExamGroup& page) {
    QStringList out;
    for (FillVerbsButton* f : page.fields())
        out << f->state();
    return out;
}
/// Types text on the page's keys, one click per character.
bool typeOn(const LetterKeyboard& keys, const QString& text) {
    for (QChar c : text) {
        AlphabetButton* key = keys.key(QString(c));
        // A character without a key ends the typing with false, so the caller fails with a clear
        // check instead of clicking a null key.
        if (!key) return false;
        click(key);
    }
    return true;
}
/// Book 1's first verb page, shown at a phone's page size and presented to the engine.
std::unique_ptr<FillVerbsExamGroup> shownVerbPage(PageEnv& e) {
    // The page has the window as its parent but is owned by the returned pointer. Callers must
    // declare the PageEnv first, so that the page is destroyed before the window and takes itself
    // off the window's child list.
    auto page = std::make_unique<FillVerbsExamGroup>(e.engine(), &e.window);
    page->resize(414, 700);
    page->initMatchExam(bookOneVerbItem());
    page->show();
    // Presenting comes last: it selects the first field, which stays "normal" on a page that is
    // only initialised and shown.
    e.present(page.get(), QStringLiteral("fillVerbs"));
    return page;
}
// Tells the click of a key from a spoken line by the end of the file name, since both land in the
// same list of loads.
bool playedTypeSound(const QStringList& loads) {
    for (const QString& l : loads)
        if (l.endsWith(QLatin1String("type.mp3"))) return true;
    return false;
}
} // namespace

class TestExamFillPages : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so key presses and state changes can be checked at once without
    // waiting for an animation.
    void init() { Effect::setInstant(true); }
    void cleanup() {
        ExamAs::resetForTests();
        Exam::CustomPlayMp3::resetForTests();
    }

    void verbPageFromBookOne() {
        PageEnv e;
        const ExerciseItem item = bookOneVerbItem();
        QVERIFY(!item.isNull());
        FillVerbsExamGroup page(e.engine(), &e.window);
        page.resize(414, 700);
        page.initMatchExam(item);
        page.show();

        const QString infinitive = LessonLine(item.verb()).eSub();
        QVERIFY(!infinitive.isEmpty());
        QCOMPARE(page.examType()->text(), "请输入以下动词" + infinitive + "\"的直陈式现在时的动词变位");
        QCOMPARE(page.tenseArray(), (QStringList{"直陈式现在时", "直陈式最近将来时", "直陈式最近过去时"}));

        const ArrayPtr right = item.rightArray(), left = item.leftArray();
        QCOMPARE(page.fields().size(), int(right->size()));
        QCOMPARE(e.engine().typeBtnArray.size(), page.fields().size());
        for (int i = 0; i < page.fields().size(); ++i) {
            FillVerbsButton* f = page.fields().at(i);
            // The engine knows fields only by their interface, so the pointer is converted before
            // comparing; the two must have the same type.
            QCOMPARE(e.engine().typeBtnArray.at(i), static_cast<IVerbField*>(f));
            QCOMPARE(f->btnNum(), i);
            QCOMPARE(f->leftStr(), MatchTile(left->at(i)).text());
            QCOMPARE(f->buttonLabel(), MatchTile(right->at(i)).text());
            QCOMPARE(f->state(), QStringLiteral("normal"));
            // On a 414 x 700 page, x = 41.4, width = 331.2 and height = 52.5 round to 41, 331 and
            // 53. Field 2 starts at y = 140, and each field leaves 17 pixels before the next.
            QCOMPARE(f->geometry(), QRect(41, qRound(i * 70.0), 331, 53)); // 0.8 W x 0.075 H at i x 0.1 H
            QVERIFY(f->resultShown() && !f->tipShown() && !f->endShown());
        }
        QCOMPARE(page.rightBtn(), page.fields().last());

        // Keys: the item's letters by character code, then the apostrophe; 9 in row one.
        const QStringList letters = FillRules::letterKeys(item.listStr());
        QCOMPARE(letters.last(), QStringLiteral("'"));
        QCOMPARE(keyTexts(*page.typeGroup(), 0), letters.mid(0, 9));
        // With nine keys or fewer, mid(9) is empty, and the second row must be empty too.
        QCOMPARE(keyTexts(*page.typeGroup(), 1), letters.mid(9));
        QCOMPARE(keyTexts(*page.typeGroup(), 2), (QStringList{"提示", " ", "←┘", "del"}));
        for (AlphabetButton* k : page.typeGroup()->row(0))
            QCOMPARE(k->size(), QSize(qRound(0.09 * 414), qRound(0.06 * 700)));
        // The space key has index 1 here because the hint key comes first in a practice run. Its
        // width is 0.288 x 414 = 119.2, so 119, against 37 for a letter key.
        QCOMPARE(page.typeGroup()->row(2).at(1)->width(), qRound(0.288 * 414));
        QVERIFY(page.typeGroup()->geometry().bottom() < 700);
    }

    void testRunHasNoHintKey() {
        PageEnv e;
        // Must be set before the page is initialised, since that is when the keyboard gets its
        // keys. In a test run the hint key is left out and the space key moves to index 0.
        ExamAs::isExam = true;
        FillVerbsExamGroup page(e.engine(), &e.window);
        page.resize(414, 700);
        page.initMatchExam(bookOneVerbItem());
        QCOMPARE(keyTexts(*page.typeGroup(), 2), (QStringList{" ", "←┘", "del"}));
    }

    void typingAndJudging_data() {
        QTest::addColumn<int>("wrongField"); // -1: all right
        QTest::addColumn<bool>("trailingSpace");
        QTest::newRow("every form right") << -1 << false;
        QTest::newRow("the third form short of its last letter") << 2 << false;
        QTest::newRow("the first form with a trailing space") << 0 << true;
    }
    // Types a whole verb with at most one bad form, then judges it. The row's wrongField is
    // compared with the field index, so -1 matches no field and every form is typed in full.
    void typingAndJudging() {
        QFETCH(int, wrongField);
        QFETCH(bool, trailingSpace);
        PageEnv e;
        auto shown = shownVerbPage(e);
        FillVerbsExamGroup& page = *shown;
        QCOMPARE(states(page).first(), QStringLiteral("select"));

        const LetterKeyboard& keys = *page.typeGroup();
        // A slip mended with "del", and a space refused at the start of a field.
        click(keys.key(QStringLiteral(" ")));
        QCOMPARE(page.fields().first()->resultTxt(), QString());
        QVERIFY(typeOn(keys, QStringLiteral("'")));
        click(keys.key(QStringLiteral("del")));
        QCOMPARE(page.fields().first()->resultTxt(), QString());

        for (int i = 0; i < page.fields().size(); ++i) {
            FillVerbsButton* f = page.fields().at(i);
            QString form = f->buttonLabel();
            // Only the last letter is dropped, so the field still holds text and confirm is
            // enabled as for a full answer.
            if (i == wrongField && !trailingSpace) form.chop(1);
            QVERIFY2(typeOn(keys, form), qPrintable(form));
            if (i == wrongField && trailingSpace) click(keys.key(QStringLiteral(" ")));
            // A trailing space stays in the field's text and counts against the form when it is
            // judged; nothing trims it away.
            QCOMPARE(f->resultTxt(), i == wrongField && trailingSpace ? form + u' ' : form);
            click(keys.key(QStringLiteral("←┘")));
            // The enter key takes the selection off this field. This holds for the last field as
            // well, because the selection goes back to the first.
            QCOMPARE(f->state(), QStringLiteral("normal"));
        }
        // "←┘" after the last field comes back to the first.
        QCOMPARE(states(page).first(), QStringLiteral("select"));
        // The bar offers confirm now that every field holds text, whether the forms are right or
        // not.
        QCOMPARE(e.runner.bar.state, QStringLiteral("select"));

        // Judging is called on the engine directly, without a click on a confirm button.
        e.engine().estimateExam(examText("b"));
        QVERIFY(page.typeGroup()->isHidden());
        // The keyboard is not just hidden but folded to height 0, so it takes up no room on the
        // judged page.
        QCOMPARE(page.typeGroup()->height(), 0);
        for (int i = 0; i < page.fields().size(); ++i) {
            FillVerbsButton* f = page.fields().at(i);
            const bool wrong = i == wrongField;
            QCOMPARE(f->state(), wrong ? QStringLiteral("wrongSelect") : QStringLiteral("rightSelect"));
            // A wrong field shows its typed text through the end label and hides the result label;
            // a right field does the reverse. The two are never both visible after judging.
            QCOMPARE(f->endShown(), wrong);
            QCOMPARE(f->resultShown(), !wrong);
            if (wrong) QCOMPARE(f->endTxt(), f->resultTxt());
        }
        // The counters go up once for the verb, not once per field: one bad form gives 1 wrong and
        // 0 right, although the other fields are marked right.
        QCOMPARE(e.engine().wrongNum(), wrongField < 0 ? 0u : 1u);
        QCOMPARE(e.engine().rightNum(), wrongField < 0 ? 1u : 0u);

        // A tap on a judged field plays its line and changes no state.
        const QStringList judged = states(page);
        // Drops the sounds of typing and judging, so the list read after the tap holds only what
        // the tap loaded.
        e.takeLoads();
        FillVerbsButton* second = page.fields().at(1);
        click(second);
        QCOMPARE(states(page), judged);
        const QStringList loads = e.takeLoads();
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.first(), LessonLine(second->btnData()).mp3Server());
    }

    void hintKeyShowsTheFormOnlyWhileHeld() {
        PageEnv e;
        auto shown = shownVerbPage(e);
        FillVerbsExamGroup& page = *shown;
        FillVerbsButton* first = page.fields().first();
        const LetterKeyboard& keys = *page.typeGroup();
        // One letter is typed first, so the field has a text that the hint must cover while held
        // and bring back afterwards.
        QVERIFY(typeOn(keys, first->buttonLabel().left(1)));
        const QString typed = first->resultTxt();
        AlphabetButton* hint = keys.key(QStringLiteral("提示"));
        QVERIFY(hint && hint->isHintKey());
        e.takeLoads();

        // Press and release are sent apart, so the field can be looked at while the key is held.
        // The press alone shows the form, lowers the key's face by 3 pixels and loads the verb's
        // line.
        QTest::mousePress(hint, Qt::LeftButton, {}, hint->rect().center());
        QVERIFY(first->tipShown());
        QVERIFY(!first->resultShown());
        QCOMPARE(hint->faceOffset(), 3);
        QCOMPARE(e.takeLoads(), QStringList{LessonLine(first->btnData()).mp3Server()}); // its line
        QTest::mouseRelease(hint, Qt::LeftButton, {}, hint->rect().center());
        QVERIFY(!first->tipShown());
        QVERIFY(first->resultShown());
        QCOMPARE(first->resultTxt(), typed); // the hint types nothing
        // The key sound belongs to a release on the key, not to the press, whose loads held only
        // the line.
        QVERIFY(playedTypeSound(e.takeLoads()));

        // Sliding off: the hint goes, no sound, nothing typed.
        pressAndSlideOff(hint);
        QVERIFY(!first->tipShown());
        QCOMPARE(hint->faceOffset(), 0);
        // The press may still have loaded the verb's line, so the list is searched for the key
        // sound alone and not required to be empty.
        const QStringList afterSlide = e.takeLoads();
        QVERIFY(!playedTypeSound(afterSlide));
        QCOMPARE(first->resultTxt(), typed);

        // A letter slid off types nothing either.
        pressAndSlideOff(keys.row(0).first());
        QCOMPARE(first->resultTxt(), typed);
        QVERIFY(!playedTypeSound(e.takeLoads()));

        // The hint key's page going away while it is held takes the hint down too.
        QTest::mousePress(hint, Qt::LeftButton, {}, hint->rect().center());
        QVERIFY(first->tipShown());
        // Hiding the keyboard means no release reaches the key, so the hide itself must take the
        // hint down, or the expected form would stay in view.
        page.typeGroup()->hide();
        QVERIFY(!first->tipShown());
    }

    void wordPage_data() {
        QTest::addColumn<QString>("topTitle");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("right, with its own heading") << "看图填空"
                                                     << "au revoir" << true;
        QTest::newRow("wrong: no heading of its own") << ""
                                                      << "au revoi" << false;
    }
    void wordPage() {
        QFETCH(QString, topTitle);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        PageEnv e;
        ExerciseItem item = ExerciseItem::create(QStringLiteral("fillWord"));
        item.set(QStringLiteral("title"), QStringLiteral("再见"));
        item.set(QStringLiteral("answer"), QStringLiteral("au revoir"));
        item.set(QStringLiteral("listStr"), QStringLiteral("aurevoibcdfghjkl"));
        item.set(QStringLiteral("right"), QStringLiteral("再见：au revoir"));
        // An empty row value leaves the attribute unset, which is the case where the page keeps
        // its own heading.
        if (!topTitle.isEmpty()) item.set(QStringLiteral("topTitle"), topTitle);
        FillWordExamGroup page(e.engine(), &e.window);
        page.resize(414, 700);
        // Read before the item is set, so it holds the heading the page starts with, the one
        // expected when the item brings none.
        const QString layoutHeading = page.examType()->text();
        page.initFillExam(item);
        page.show();
        QCOMPARE(page.title()->text(), QStringLiteral("再见"));
        QCOMPARE(page.examType()->text(), topTitle.isEmpty() ? layoutHeading : topTitle);
        // There is only one field, so no enter key is needed to move on, and no hint key is
        // offered either.
        QCOMPARE(keyTexts(*page.typeGroup(), 2), (QStringList{" ", "del"}));
        // The two letter rows are joined, so this checks which keys there are and their order, not
        // where the first row ends.
        QCOMPARE(keyTexts(*page.typeGroup(), 0) + keyTexts(*page.typeGroup(), 1),
                 FillRules::letterKeys(item.listStr()));

        // Selects the field, so the clicks below have somewhere to type.
        e.present(&page, QStringLiteral("fillWord"));
        FillWordButton* field = page.fillButton();
        QCOMPARE(field->state(), QStringLiteral("select"));
        QVERIFY(typeOn(*page.typeGroup(), typed));
        // "au revoir" has a space in the middle, which the field must take as typed.
        QCOMPARE(field->resultTxt(), typed);
        QCOMPARE(e.runner.bar.state, QStringLiteral("select"));
        e.engine().estimateExam(examText("b"));
        QCOMPARE(field->state(), right ? QStringLiteral("rightSelect") : QStringLiteral("wrongSelect"));
        QCOMPARE(FillRules::borderColour(field->state()), right ? 0xDEFDB9u : 0xFF0000u);
        QCOMPARE(field->endShown(), !right);
        if (!right) {
            QCOMPARE(field->endTxt(), typed);
            // The explanation comes from the item's "right" text and is looked for in the bar only
            // after a wrong answer.
            QCOMPARE(e.runner.bar.explain, QStringLiteral("再见：au revoir"));
        }
        QVERIFY(page.typeGroup()->isVisible()); // the word page keeps its keyboard
    }

    void labelsShowLessonTextAsPlainText() {
        PageEnv e;
        ExerciseItem item = ExerciseItem::create(QStringLiteral("fillWord"));
        item.set(QStringLiteral("title"), QStringLiteral("<b>gras</b>"));
        item.set(QStringLiteral("answer"), QStringLiteral("<i>x</i>"));
        FillWordExamGroup page(e.engine(), &e.window);
        page.resize(414, 700);
        page.initFillExam(item);
        // A QLabel left to detect the format would take "<b>gras</b>" for rich text and draw a
        // bold "gras" without the tags. The text() check alone can't show this, as it returns the
        // same string in either format.
        QCOMPARE(page.title()->textFormat(), Qt::PlainText);
        QCOMPARE(page.title()->text(), QStringLiteral("<b>gras</b>"));
    }
};

QTEST_MAIN(TestExamFillPages)
#include "tst_examFillPages.moc"
