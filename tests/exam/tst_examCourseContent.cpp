// The shipped course as the exercise pages meet it: every verb form splits into the person the
// page shows and the form the learner types (the elided "J'" before a vowel only), and every
// ordering prompt shows whole in its bubble on a phone.
#include "PageRig.h"
#include "exam/ArrayExamGroup.h"
#include "exam/Dialogue.h"
#include "exam/ExamStateGroup.h"
#include "exam/ListBuilder.h"
#include "textbook/LoaderKind.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Exam;
using namespace rig;

namespace {
// Lists the .xml files of one folder under BookXML in name order, which also fixes the order of
// the test rows. The paths come back relative to the assets directory, so one string can load a
// lesson, be joined to that directory again, and name a row. A folder that doesn't exist gives an
// empty list, not an error.
QStringList shippedFiles(const QString& folder) {
    const QDir dir(qEnvironmentVariable("PARLINO_ASSETS_DIR") + QStringLiteral("/BookXML/") + folder);
    QStringList out;
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        out << QStringLiteral("BookXML/%1/%2").arg(folder, name);
    return out;
}
// Passes the file's base name along with its path: "BookXML/verbs/b1.xml" goes in with "b1". The
// kind decides how the lesson is read, so each caller must give the one that fits its folder.
ParsedLesson shipped(const QString& file, unsigned kind) {
    return packagedLesson(file, QFileInfo(file).baseName(), kind);
}
/// The first letter of a text without its accents, in lower case.
QChar firstLetter(const QString& text) {
    // Form D splits an accented letter into its base letter and a combining mark, so the first
    // character is the bare letter: "écoute" gives 'e'. Without this step an accented vowel would
    // miss the vowel list below.
    const QString bare = text.normalized(QString::NormalizationForm_D);
    // An empty text gives a null character, which is neither in the vowel list nor a letter, so
    // neither elision rule applies to it.
    return bare.isEmpty() ? QChar() : bare.at(0).toLower();
}
} // namespace

class TestExamCourseContent : public QObject {
    Q_OBJECT
private slots:
    void verbFormsSplitAtTheirPerson_data() {
        QTest::addColumn<QString>("file");
        // The conjugation slides ("b..."), from which verb practice and unit tests build their
        // items (a verbs page also holds slides of example sentences).
        for (const QString& file : shippedFiles(QStringLiteral("verbs")))
            if (QFileInfo(file).fileName().startsWith(u'b')) QTest::newRow(qPrintable(file)) << file;
    }
    // Builds the exercise items from one slide file as a run would, then checks each verb's
    // persons against its forms, row by row. The rows of one verb are paired by index alone.
    void verbFormsSplitAtTheirPerson() {
        QFETCH(QString, file);
        const ParsedLesson lesson = shipped(file, LoaderKind::VERBS_PRACTISE);
        QVERIFY2(lesson.msArray && lesson.msArray->size() > 0, "no slides read");
        ListBuilder b;
        auto out = Array::create();
        b.generateMatchAc(out, lesson.msArray);
        const QList<ExerciseItem> fills = itemsOfType(out, QStringLiteral("fillVerbs"));
        // Without this check a file that yields no fill-in items would pass, since the loop below
        // would never run.
        QVERIFY(!fills.isEmpty());
        for (const ExerciseItem& fill : fills) {
            const QString verb = LessonLine(fill.verb()).eSub();
            // Both lists are read with the same index below, so their sizes must agree before the
            // first access.
            QCOMPARE(fill.leftArray()->size(), fill.rightArray()->size());
            for (int k = 0; k < fill.leftArray()->size(); ++k) {
                const QString person = MatchTile(fill.leftArray()->at(k)).text();
                const MatchTile form(fill.rightArray()->at(k));
                const QString where = QStringLiteral("%1: \"%2\" + \"%3\"").arg(verb, person, form.text());
                QVERIFY2(!form.text().isEmpty(), qPrintable(where));
                // The field's label and the typed form read back as the form of the slide.
                const bool elided = person.endsWith(u'\'');
                // The split must be reversible. "J'" and "aime" join without a space to "J'aime",
                // while "Je" and "parle" need one to give "Je parle". A person that kept a stray
                // space, or a form that lost a letter, fails here.
                QVERIFY2(form.right() == person + (elided ? QString() : QStringLiteral(" ")) + form.text(),
                         qPrintable(where + QStringLiteral(" for \"%1\"").arg(form.right())));
                // "je" elides before a vowel and never before a consonant (an h may go either way).
                if (k > 0) continue;
                // Only row 0 gets this far, the row that must hold "Je" or "J'". For "écoute" the
                // letter is 'e', so "J'" is required; for "parle" it is 'p', so "Je" is. A form
                // starting with h passes both tests unchecked.
                const QChar first = firstLetter(form.text());
                if (QStringLiteral("aeiouy").contains(first))
                    QVERIFY2(person == QLatin1String("J'"), qPrintable(where));
                if (first.isLetter() && !QStringLiteral("aeiouyh").contains(first))
                    QVERIFY2(person == QLatin1String("Je"), qPrintable(where));
            }
        }
    }

    void explanationsShowWhole_data() {
        QTest::addColumn<QString>("explanation");
        for (const QString& folder : {QStringLiteral("Exam"), QStringLiteral("GrammerExam")})
            for (const QString& file : shippedFiles(folder)) {
                QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + u'/' + file);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QXmlStreamReader xml(&f);
                // readNextStartElement() also returns false at a closing tag, so on its own it
                // would end the loop at the first childless element. The atEnd() part carries the
                // loop on to later elements at any depth, and the isStartElement() test skips the
                // turns that stopped on a closing tag.
                while (xml.readNextStartElement() || !xml.atEnd())
                    if (xml.isStartElement() && xml.attributes().hasAttribute(QStringLiteral("explain")))
                        QTest::newRow(qPrintable(file + u' ' +
                                                 xml.attributes().value(QStringLiteral("title")).toString()))
                            << xml.attributes().value(QStringLiteral("explain")).toString();
            }
    }
    // The result bar of a wrong answer, as the runner sizes it on a 414 x 896 phone, shows a
    // question's whole explanation.
    void explanationsShowWhole() {
        QFETCH(QString, explanation);
        PageEnv e(QSize(414, 896));
        // The screen size is set before the bar is built, because the bar is handed the engine's
        // settings in its constructor.
        ExamAs::screenWidth = 414;
        ExamAs::screenHeight = 896;
        ExamStateGroup bar(e.engine().settings(), &e.window);
        // The bar takes the bottom fifth of the screen: 0.2 x 896 = 179.2, so it is 179 high and
        // starts at y = 717.
        bar.setGeometry(0, 896 - qRound(0.2 * 896), 414, qRound(0.2 * 896));
        bar.show();
        bar.setCurrentState(QStringLiteral("wrong"));
        bar.setExplain(explanation);
        QLabel* label = bar.explain();
        QCOMPARE(label->text(), explanation);
        const QRect box = label->contentsRect();
        // Measures the text with the label's own font, alignment and wrapping. The box limits the
        // width at which lines break but not the height, so a text with too many lines gives a
        // rectangle taller than the box, and contains() fails.
        const QRect need = QFontMetrics(label->font())
                               .boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
        QVERIFY2(box.contains(need), qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4")
                                                    .arg(need.width())
                                                    .arg(need.height())
                                                    .arg(box.width())
                                                    .arg(box.height())));
    }

    void orderingPromptsShowWhole_data() {
        QTest::addColumn<QString>("prompt");
        ListBuilder b;
        // Prompts are kept unique across both folders, so a sentence that recurs is tested once,
        // under the file where it was first met.
        QSet<QString> seen;
        auto add = [&](const QString& prompt, const QString& from) {
            if (prompt.isEmpty() || seen.contains(prompt)) return;
            seen.insert(prompt);
            QTest::newRow(qPrintable(from + QStringLiteral(": ") + prompt)) << prompt;
        };
        for (const QString& file : shippedFiles(QStringLiteral("word"))) {
            // A new list for each file keeps its items apart, so each row name carries the file
            // its prompt came from.
            auto out = Array::create();
            b.generateWordractiseAc(
                ListBuilder::copyData(Value(shipped(file, LoaderKind::WORD_LEARN).allSubArray)).toArray(),
                out);
            for (const ExerciseItem& item : itemsOfType(out, QStringLiteral("wordArray"))) {
                add(item.cStr(), file); // either direction may be drawn
                add(item.eStr(), file);
            }
        }
        for (const QString& file : shippedFiles(QStringLiteral("book"))) {
            const ArrayPtr lines =
                ListBuilder::copyData(Value(shipped(file, LoaderKind::BOOK_LEARN).allSubArray)).toArray();
            // This call gets no output list: the prompts are read back from the same array that
            // went in, unlike the word items above.
            b.generateArrayPractiseAc(lines);
            for (const Value& v : lines->items())
                add(ExerciseItem(v).text(), file);
        }
    }
    void orderingPromptsShowWhole() {
        QFETCH(QString, prompt);
        // The page as the runner sizes it on a 414 x 896 phone.
        PageEnv e(QSize(414, 896));
        ExamAs::screenWidth = 414;
        ExamAs::screenHeight = 896;
        // The item only sets the page up; its prompt is replaced below. An empty book gives a
        // default item instead of an access past the end.
        ExerciseItem item =
            bookOneSentences()->size() ? ExerciseItem(bookOneSentences()->at(0)) : ExerciseItem();
        ArrayExamGroup page(e.engine(), &e.window);
        // The page height is 813 - 50 = 763, from 0.907 x 896 = 812.7 and 0.12 x 414 = 49.7, each
        // rounded before the subtraction.
        page.resize(414, qRound(0.907 * 896) - qRound(0.12 * 414));
        page.show();
        page.initArrayExam(item, item.type());
        page.dialogue()->setSub(prompt);
        QLabel* label = page.dialogue()->subTxt();
        QCOMPARE(page.dialogue()->sub(), prompt);
        // The label may hold zero-width spaces (U+200B), which let a line break where the prompt
        // has no space. They are removed before comparing, while sub() must return the prompt
        // without them.
        QCOMPARE(QString(label->text()).remove(QChar(0x200B)), prompt);
        const QRect box = label->contentsRect();
        const QRect need = QFontMetrics(label->font())
                               .boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
        QVERIFY2(box.contains(need), qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4 at %5 px")
                                                    .arg(need.width())
                                                    .arg(need.height())
                                                    .arg(box.width())
                                                    .arg(box.height())
                                                    .arg(label->font().pixelSize())));
    }
};

QTEST_MAIN(TestExamCourseContent)
#include "tst_examCourseContent.moc"
