#pragma once
// Text helpers shared by the picture sets: the simplified-Chinese face of Noto Sans CJK and
// one line of text centred on a point.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace DrawText {

inline QFont cjk(double px, QFont::Weight weight = QFont::Normal) {
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(qMax(1, qRound(px)));
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

/// One line centred on a point; the pen is off afterwards.
inline void centred(QPainter& p, const QString& t, const QFont& f, QPointF centre, const QColor& c) {
    p.setFont(f);
    p.setPen(c);
    const QFontMetricsF m(f);
    p.drawText(QPointF(centre.x() - m.horizontalAdvance(t) / 2, centre.y() + (m.ascent() - m.descent()) / 2),
               t);
    p.setPen(Qt::NoPen);
}

} // namespace DrawText
