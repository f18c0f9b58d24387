// The word cards and the heading: what each shows of a lesson line, that only the sounding
// card plays (the local file or the server address, as the line says), that rich text
// reaches only the styled card and only as the allowed markup, and the bubble's two tails.
#include "PageFixtures.h"

#include "platform/fake/FakeSoundOutput.h"
#include "shell/CustomPlayMp3.h"

#include <QtTest>

using namespace PageFixtures;

namespace {
// Fills in both sound addresses but leaves the loaded flag to the caller, as that flag decides
// which of them is played.
LessonLine lineOf(const QString& fr, const QString& cn, const QString& phonetic = {}) {
    LessonLine line = LessonLine::create();
    line.setESub(fr);
    line.setCSub(cn);
    line.setPhonetic(phonetic);
    line.setMp3(QStringLiteral("OrlinBrellyFrench/950/s/a.mp3")); // a downloaded sound
    // Differs from the local address, so the journal shows which one was taken. The double slash
    // has to reach the player unchanged.
    line.setMp3Server(QStringLiteral("http://media/newClass//950/s/a.mp3"));
    return line;
}
} // namespace

class TestWordCard : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this after each test and each data row. The player is shared by the whole
    // program, so without the reset one row's sound would carry over into the next.
    void cleanup() { CustomPlayMp3::resetForTests(); }
    void soundingCardPlays_data();
    void soundingCardPlays();
    void cardsShowTheLine_data();
    void cardsShowTheLine();
    void bubbleTails();
    void heading();
};

void TestWordCard::soundingCardPlays_data() {
    QTest::addColumn<bool>("isLoad");
    QTest::addColumn<QString>("address");
    QTest::newRow("downloaded") << true << "OrlinBrellyFrench/950/s/a.mp3";
    QTest::newRow("not yet downloaded") << false << "http://media/newClass//950/s/a.mp3";
}

void TestWordCard::soundingCardPlays() {
    QFETCH(bool, isLoad);
    QFETCH(QString, address);
    TestEnv env;
    auto sound = FakeSound::install();
    LessonLine line = lineOf(QStringLiteral("bonjour"), QStringLiteral("你好"), QStringLiteral("[bɔ̃ʒuʁ]"));
    line.setIsLoad(isLoad);
    WordBtn card;
    card.setData(line);
    // The card's height depends on its width, so it is asked for at the width it is given.
    card.resize(kScreen.width(), card.heightForWidth(kScreen.width()));
    card.show();
    int events = 0;
    card.addEventListener(TitleSingleGroup::PLAY_SOUND, [&](Event&) { ++events; });
    tap(&card);
    tap(&card); // again from the beginning
    const QStringList loads = sound->journal.filter(QStringLiteral("load "));
    // Two taps must give two loads: the second starts the sound again instead of being swallowed
    // or pausing it.
    QCOMPARE(loads.size(), 2);
    // Only the end is compared, so a folder may stand in front of the local path.
    QVERIFY2(loads.first().endsWith(address), qPrintable(loads.first()));
    QCOMPARE(events, 0); // the card dispatches nothing

    // The plain and styled cards take a tap and do nothing.
    WordShow plain;
    plain.setData(line);
    plain.resize(300, 80);
    plain.show();
    tap(&plain);
    // Still the two loads from before, so the tap on the plain card added none.
    QCOMPARE(sound->journal.filter(QStringLiteral("load ")).size(), 2);
}

void TestWordCard::cardsShowTheLine_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("fr");
    QTest::addColumn<QString>("cn");
    QTest::addColumn<QString>("french"); // what the French text holds
    QTest::addColumn<Qt::TextFormat>("format");
    QTest::newRow("plain card, markup as text") << "WordShow"
                                                << "<b>bon</b>"
                                                << "<i>好</i>"
                                                << "<b>bon</b>" << Qt::PlainText;
    // The label is set to rich text even when the line holds no markup, so the format does not
    // depend on the content.
    QTest::newRow("styled card, no markup") << "WordStyleShow"
                                            << "Ils font"
                                            << "他们做"
                                            << "Ils font" << Qt::RichText;
    // The font tag is rewritten as a span: the colour is kept and size 30 becomes 30px. The u tag
    // passes unchanged.
    QTest::newRow("styled card, allowed markup")
        << "WordStyleShow"
        << "<font color=\"#e04040\" size=\"30\">font</font> <u>du</u>"
        << "做"
        << "<span style=\"color:#e04040;font-size:30px\">font</span> <u>du</u>" << Qt::RichText;
    // Tags that are not allowed are escaped, so the learner reads them as text: no link can be
    // followed and no picture is loaded.
    QTest::newRow("styled card, other markup")
        << "WordStyleShow"
        << "<a href=\"http://x\">font</a><img src=\"p.png\">"
        << "做"
        << "&lt;a href=&quot;http://x&quot;&gt;font&lt;/a&gt;&lt;img src=&quot;p.png&quot;&gt;"
        << Qt::RichText;
    QTest::newRow("sounding card") << "WordBtn"
                                   << "<b>bon</b>"
                                   << "<i>好</i>"
                                   << "<b>bon</b>" << Qt::PlainText;
}

void TestWordCard::cardsShowTheLine() {
    QFETCH(QString, card);
    QFETCH(QString, fr);
    QFETCH(QString, cn);
    QFETCH(QString, french);
    QFETCH(Qt::TextFormat, format);
    TestEnv env;
    const LessonLine line = lineOf(fr, cn, QStringLiteral("[bɔ̃]"));
    QLabel* frLabel = nullptr;
    QLabel* cnLabel = nullptr;
    QLabel* phonetic = nullptr;
    // Owns whichever card the row builds. The label pointers refer to parts of that card, so it
    // has to live until the last check.
    std::unique_ptr<QWidget> w;
    if (card == QLatin1String("WordShow")) {
        auto* c = new WordShow;
        c->setData(line);
        frLabel = c->frenchLabel(), cnLabel = c->chineseLabel(), phonetic = c->phoneticLabel();
        w.reset(c);
    } else if (card == QLatin1String("WordStyleShow")) {
        auto* c = new WordStyleShow;
        c->setData(line);
        frLabel = c->txt(), cnLabel = c->chineseLabel(), phonetic = c->phoneticLabel();
        w.reset(c);
    } else {
        // Any name other than the two above ends here. This card gives its phonetic label through
        // examType().
        auto* c = new WordBtn;
        c->setData(line);
        frLabel = c->frenchLabel(), cnLabel = c->chineseLabel(), phonetic = c->examType();
        w.reset(c);
    }
    QCOMPARE(frLabel->text(), french);
    QCOMPARE(frLabel->textFormat(), format);
    QCOMPARE(cnLabel->text(), cn);
    // Holds for all three cards: even beside a styled French text, markup in the Chinese is shown
    // as typed.
    QCOMPARE(cnLabel->textFormat(), Qt::PlainText);
    QCOMPARE(phonetic->text(), QStringLiteral("[bɔ̃]"));
    QCOMPARE(phonetic->font().family(), QStringLiteral("ff")); // the lesson font draws IPA
    if (format == Qt::RichText) {
        // Rich text could carry links, so the label must neither open them nor take part in any
        // selection or click.
        QVERIFY(!frLabel->openExternalLinks());
        QCOMPARE(frLabel->textInteractionFlags(), Qt::NoTextInteraction);
    }
}

void TestWordCard::bubbleTails() {
    TestEnv env;
    WordBtn card;
    card.setData(lineOf(QStringLiteral("bon"), QStringLiteral("好")));
    card.resize(kScreen.width(), 90);
    QCOMPARE(card.currentState(), WordBtn::STATE_RIGHT);
    // A triangle through (10,0), (0,10) and (10,10), with its right angle at the lower right. The
    // left tail below has it at the lower left, (0,10).
    QCOMPARE(card.tailPath(), QStringLiteral("M10 0 0 10 10 10Z"));
    const QRectF right = card.bubbleRect();
    card.setCurrentState(WordBtn::STATE_LEFT);
    QCOMPARE(card.tailPath(), QStringLiteral("M0 0 0 10 10 10Z"));
    const QRectF left = card.bubbleRect();
    // Mirror images: the bubble stands beside its tail, on the other side.
    QVERIFY(right.left() > left.left());
    // Both edges move while the width stays equal, so the bubble was shifted and not stretched.
    QVERIFY(right.right() > left.right());
    QCOMPARE(right.width(), left.width());
    // The card is never shown in this test, so isVisible() would be false in any case; isHidden()
    // tells whether the button itself was hidden.
    QVERIFY(!card.soundBtn()->isHidden());
    card.setNoS(true);
    // The button's parent is what gets hidden, so everything in that container goes with it.
    QVERIFY(card.soundBtn()->parentWidget()->isHidden());
}

void TestWordCard::heading() {
    TestEnv env;
    TitleGroup h;
    // The title is plain text too, so the tags are expected back as literal characters.
    h.setTitle(QStringLiteral("<b>法语</b>"));
    h.setDescribe(QString());
    QCOMPARE(h.titleLabel()->text(), QStringLiteral("<b>法语</b>"));
    QCOMPARE(h.titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(h.describeLabel()->text(), QString()); // an empty label stands in its place
    QVERIFY(!h.describeLabel()->isHidden());
}

QTEST_MAIN(TestWordCard)
#include "tst_wordcard.moc"
