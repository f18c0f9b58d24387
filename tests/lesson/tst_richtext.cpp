// Lesson text shown as rich text keeps only font colour and size, bold, italic, underline and
// line breaks; everything else shows as the text it is, and nothing is ever loaded from it.
#include "lesson/SafeRichText.h"

#include <QLabel>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

// Feeds lesson markup through SafeRichText and checks what comes out. Qt Test pairs each slot with
// the _data slot of the same name, which fills rows that the test fetches by column name, so
// column names and QFETCH variables must match. The html rows pin the exact output string; the
// next two tests let a QTextDocument render that output and compare its text with toPlainText,
// first on small samples, then on large badly nested ones. The last two check that rendering
// requests no resource and how labels are set up.
class TestRichText : public QObject {
    Q_OBJECT
private slots:
    void html_data();
    void html();
    void shownTextIsTheLessonText_data();
    void shownTextIsTheLessonText();
    void nestingCostsLinearly_data();
    void nestingCostsLinearly();
    void loadsNothing();
    void labelsAreSafe();
};

void TestRichText::html_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");

    QTest::newRow("plain") << "Ils font"
                           << "Ils font";
    QTest::newRow("bold italic underline") << "<b>je</b> <I>suis</I> <u>là</u>"
                                           << "<b>je</b> <i>suis</i> <u>là</u>";
    // Both quote styles are read, the colour comes out in lower case, and a bare size becomes
    // pixels.
    QTest::newRow("font colour and size") << "<font color=\"#FF0000\" size='20'>font</font>"
                                          << "<span style=\"color:#ff0000;font-size:20px\">font</span>";
    // Each spelling of a colour ends as six digits after a hash: #f00 doubles to #ff0000, 0x00FF00
    // loses its prefix, and blue is looked up by name.
    QTest::newRow("short hex, 0x and named colours")
        << "<font color=#f00>a</font><font color=\"0x00FF00\">b</font><font color=\"blue\">c</font>"
        << "<span style=\"color:#ff0000\">a</span><span style=\"color:#00ff00\">b</span>"
           "<span style=\"color:#0000ff\">c</span>";
    // A value is taken whole or not at all: the colour starting with "red;" is not cut down to
    // red. The tag itself stays as a bare span.
    QTest::newRow("unsafe font attributes dropped")
        << "<font face=\"x\" color=\"red;background:url(x.png)\" size=\"9999\" style=\"x\">f</font>"
        << "<span>f</span>";
    QTest::newRow("other tags shown as text")
        << "<img src=\"http://h/x.png\"><a href=\"file:///etc/passwd\">x</a>"
        << "&lt;img src=&quot;http://h/x.png&quot;&gt;&lt;a "
           "href=&quot;file:///etc/passwd&quot;&gt;x&lt;/a&gt;";
    QTest::newRow("allowed tag with attributes is not allowed")
        << "<b onclick=\"x\">y</b>"
        << "&lt;b onclick=&quot;x&quot;&gt;y"; // the closer then closes nothing
    // The closer of a tag that isn't allowed is shown too, unlike a stray closer of an allowed
    // tag, which vanishes.
    QTest::newRow("style and script text") << "<style>p{}</style>"
                                           << "&lt;style&gt;p{}&lt;/style&gt;";
    QTest::newRow("unclosed tags closed") << "<b><i>x"
                                          << "<b><i>x</i></b>";
    QTest::newRow("stray closer dropped") << "x</b>"
                                          << "x";
    // Closing b must first close the i inside it, and i is then opened again so that 3 stays
    // italic.
    QTest::newRow("crossed tags repaired") << "<b>1<i>2</b>3</i>"
                                           << "<b>1<i>2</i></b><i>3</i>";
    QTest::newRow("breaks") << "a<br>b<BR/>c\nd"
                            << "a<br/>b<br/>c<br/>d";
    // Known entities are decoded and the result is escaped afresh, so &#233; ends as é while &lt;
    // stays escaped. An unknown name keeps its letters and has its ampersand escaped.
    QTest::newRow("entities") << "&lt;b&gt; &amp; &#233;&#x20AC; &bogus; & x"
                              << "&lt;b&gt; &amp; é€ &amp;bogus; &amp; x";
    QTest::newRow("unfinished tag") << "a < b <b"
                                    << "a &lt; b &lt;b";
    QTest::newRow("tags without text write nothing") << "<b><i></i></b>x<u></u>"
                                                     << "x";
    // Eight levels are kept; an opener deeper than that is ignored together with its closer.
    QTest::newRow("nesting beyond eight ignored")
        << QString("<u>").repeated(8) + "<b>x</b>y"
        << QString("<u>").repeated(8) + "xy" + QString("</u>").repeated(8);
    // The outer b and seven u fill the eight levels, so the inner b is ignored. If its closer were
    // matched by name alone it would end the outer b, and z would lose its bold.
    QTest::newRow("closer of an ignored tag leaves the kept one open")
        << "<b>" + QString("<u>").repeated(7) + "<b>x</b>y" + QString("</u>").repeated(7) + "z</b>"
        << "<b>" + QString("<u>").repeated(7) + "xy" + QString("</u>").repeated(7) + "z</b>";
}

void TestRichText::html() {
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QCOMPARE(SafeRichText::toHtml(markup), html);
}

// What a learner reads, as Qt renders the safe HTML, equals the plain text of the markup.
void TestRichText::shownTextIsTheLessonText_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    QTest::newRow("styled") << "Ils <font color=\"#e00\">font</font> <b>du</b> sport"
                            << "Ils font du sport";
    QTest::newRow("tags as text") << "<script>alert(1)</script>"
                                  << "<script>alert(1)</script>";
    QTest::newRow("line break") << "un<br>deux"
                                << "un\ndeux";
}

void TestRichText::shownTextIsTheLessonText() {
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    QCOMPARE(SafeRichText::toPlainText(markup), plain);
    QTextDocument doc;
    doc.setHtml(SafeRichText::toHtml(markup));
    // Qt holds a br as a line separator within one block, while the expected text uses a newline.
    QCOMPARE(doc.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n')), plain);
}

// Tags closed out of order under a deep pile of open ones made the old output grow with the
// square of the input (4 KB gave 0.9 M characters and seconds of layout).
void TestRichText::nestingCostsLinearly_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    // Fills a third of the length with each piece in turn. Pieces are added whole, so the result
    // can overshoot slightly: 4096 with the first set below gives 455 i, 455 b and 274 tails, 4100
    // characters.
    auto pile = [](int bytes, const QString& under, const QString& over, const QString& tail) {
        QString s;
        while (s.size() < bytes / 3)
            s += under;
        while (s.size() < 2 * bytes / 3)
            s += over;
        while (s.size() < bytes)
            s += tail;
        return s;
    };
    for (const int bytes : {4096, 40960}) {
        const QString kb = QString::number(bytes / 1024) + " KB";
        const QString crossed = pile(bytes, "<i>", "<b>", "x</i>");
        // The expected text comes from toPlainText, so these rows check that both conversions
        // agree; the hand-written texts are in the rows of shownTextIsTheLessonText.
        QTest::newRow(qPrintable("closing under a pile, " + kb))
            << crossed << SafeRichText::toPlainText(crossed);
        const QString pairs = pile(bytes, "<u><b>", "<u><b>", "</u>x");
        QTest::newRow(qPrintable("crossed pairs, " + kb)) << pairs << SafeRichText::toPlainText(pairs);
        const QString fonts = pile(bytes, "<font color=\"#123456\" size=\"20\">", "<b>", "</font>x");
        QTest::newRow(qPrintable("fonts under bold, " + kb)) << fonts << SafeRichText::toPlainText(fonts);
    }
}

void TestRichText::nestingCostsLinearly() {
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    const QString html = SafeRichText::toHtml(markup);
    // The same factor holds at both sizes, so growth with the square of the input can't pass: 4100
    // characters may give at most 16400, and ten times the input only ten times that.
    QVERIFY2(html.size() <= 4 * markup.size(),
             qPrintable(QStringLiteral("%1 characters in, %2 out").arg(markup.size()).arg(html.size())));
    QTextDocument doc;
    doc.setHtml(html);
    QCOMPARE(doc.toPlainText(), plain);
}

// A document that would fetch resources asks for none.
class WatchingDocument : public QTextDocument {
public:
    QList<QUrl> asked;

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        // Noted before the base class tries to load, so a request counts even when nothing is
        // found.
        asked << name;
        return QTextDocument::loadResource(type, name);
    }
};

void TestRichText::loadsNothing() {
    WatchingDocument doc;
    // Tries an image, a linked style sheet, and addresses hidden in a colour, a style and a table
    // background.
    doc.setHtml(SafeRichText::toHtml(QStringLiteral(
        "<img src=\"x.png\"><link rel=stylesheet href=\"s.css\"><font color=\"url(y.png)\">a</font>"
        "<b style=\"background-image:url(z.png)\">b</b><table "
        "background=\"t.png\"><tr><td>c</td></tr></table>")));
    doc.documentLayout(); // lay out, as showing would
    QVERIFY2(doc.asked.isEmpty(), qPrintable(QStringLiteral("asked for %1").arg(doc.asked.size())));
    // The markup has no line break, so the first block holds all its text. An image would leave an
    // image fragment here even if it was never fetched.
    const QTextBlock block = doc.begin();
    for (auto it = block.begin(); !it.atEnd(); ++it)
        QVERIFY(!it.fragment().charFormat().isImageFormat());
}

void TestRichText::labelsAreSafe() {
    QLabel rich, plain;
    SafeRichText::showRich(&rich, QStringLiteral("<a href=\"http://x\">lien</a> <b>gras</b>"));
    QCOMPARE(rich.textFormat(), Qt::RichText);
    QVERIFY(!rich.openExternalLinks());
    // QLabel lets links be clicked by default, so showRich has to switch this off.
    QCOMPARE(rich.textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(rich.text().contains(QLatin1String("&lt;a href")));
    QVERIFY(rich.text().contains(QLatin1String("<b>gras</b>")));

    SafeRichText::showPlain(&plain, QStringLiteral("<b>pas gras</b>"));
    // A label left on its default format would guess that this string is markup and show it bold.
    // With plain text set, the string is stored unescaped.
    QCOMPARE(plain.textFormat(), Qt::PlainText);
    QCOMPARE(plain.text(), QStringLiteral("<b>pas gras</b>"));
}

// Creates the application object that the labels need before running the slots. The moc include
// has to follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
