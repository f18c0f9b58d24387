// Kept text measures: every answer is the one the font's metrics give, whatever was measured
// before it with another font, box, mode or text.
#include "shell/TextMeasure.h"

#include <QFontMetrics>
#include <QtTest>

namespace {
QFont pixelFont(int px, bool bold = false) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

const QString kLong = QStringLiteral("Je m'appelle Léa et j'habite à Montréal. 我叫莉娅，住在蒙特利尔。");
const QString kShort = QStringLiteral("Bonjour");
const int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

struct Ask {
    QFont font;
    QString text;
    int width;
    Qt::TextElideMode mode;
};
} // namespace

class TestTextMeasure : public QObject {
    Q_OBJECT
private slots:
    void keptAnswersAreTheMetricsOwn();
};

// The asks differ from each other in one thing at a time; they are asked twice over (the
// second time from what was kept), in both orders.
void TestTextMeasure::keptAnswersAreTheMetricsOwn() {
    QList<Ask> asks{
        {pixelFont(18), kLong, 200, Qt::ElideRight},  {pixelFont(18), kLong, 120, Qt::ElideRight},
        {pixelFont(26), kLong, 200, Qt::ElideRight},  {pixelFont(18, true), kLong, 200, Qt::ElideRight},
        {pixelFont(18), kLong, 200, Qt::ElideLeft},   {pixelFont(18), kLong + kLong, 200, Qt::ElideRight},
        {pixelFont(18), kShort, 200, Qt::ElideRight}, {pixelFont(18), kShort, 30, Qt::ElideRight},
    };
    for (int round = 0; round < 4; ++round) {
        for (const Ask& a : asks) {
            const QFontMetrics fm(a.font);
            const QRect box(0, 0, a.width, 100000);
            QCOMPARE(TextMeasure::elided(a.font, a.text, a.mode, a.width),
                     fm.elidedText(a.text, a.mode, a.width));
            QCOMPARE(TextMeasure::boundingRect(a.font, box, kWrap, a.text),
                     fm.boundingRect(box, kWrap, a.text));
            QCOMPARE(TextMeasure::boundingRect(a.font, box, Qt::AlignLeft, a.text),
                     fm.boundingRect(box, Qt::AlignLeft, a.text));
        }
        if (round == 1) std::reverse(asks.begin(), asks.end());
    }
}

QTEST_MAIN(TestTextMeasure)
#include "tst_textmeasure.moc"
