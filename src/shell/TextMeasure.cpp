/*
 * Answers repeated text measures from two static stores. A call builds a key from font, parameters
 * and text, returns the kept result if there is one, and otherwise measures and inserts. Each
 * store registers a clearer, and a font database change runs them all.
 */
#include "shell/TextMeasure.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QList>

namespace {
QList<std::function<void()>>& clearers() {
    static QList<std::function<void()>> all;
    return all;
}

void clearAll() {
    for (const auto& clear : clearers())
        clear();
}

// The texts of the lists and pages open at once, with room for a few more.
constexpr int kLimit = 4000;
} // namespace

// The connection is attempted once, at the first registration, so the QGuiApplication must exist
// by then. Clearers are not removed, so what they capture must live as long as the application.
void TextMeasure::clearOnFontChange(std::function<void()> clear) {
    static const bool hooked = [] {
        if (qGuiApp) QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, clearAll);
        return true;
    }();
    Q_UNUSED(hooked);
    clearers().append(std::move(clear));
}

QString TextMeasure::elided(const QFont& font, const QString& text, Qt::TextElideMode mode, int width) {
    static Kept<QString> kept(kLimit);
    const Key k = key(font, QString::number(int(mode)) + QLatin1Char(',') + QString::number(width), text);
    if (const QString* found = kept.find(k)) return *found;
    return kept.insert(k, QFontMetrics(font).elidedText(text, mode, width));
}

QRect TextMeasure::boundingRect(const QFont& font, const QRect& rect, int flags, const QString& text) {
    static Kept<QRect> kept(kLimit);
    // The commas keep neighbouring numbers apart: x 1, y 23 starts "1,23", x 12, y 3 starts
    // "12,3".
    const QString how = QStringLiteral("%1,%2,%3,%4,%5")
                            .arg(rect.x())
                            .arg(rect.y())
                            .arg(rect.width())
                            .arg(rect.height())
                            .arg(flags);
    const Key k = key(font, how, text);
    if (const QRect* found = kept.find(k)) return *found;
    return kept.insert(k, QFontMetrics(font).boundingRect(rect, flags, text));
}
