#pragma once
// Text measured once and kept. A panel built again (a lesson opened a second time, a list of
// rows of the same texts) asks for the same measures as before; shaping a text anew each
// time was most of the work of making such a panel. Results are kept per font, text and
// box, app-wide (GUI thread only), and all are dropped when the application's fonts change.
#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QRect>
#include <QString>
#include <functional>

namespace TextMeasure {
/// QFontMetrics(font).elidedText(text, mode, width).
QString elided(const QFont& font, const QString& text, Qt::TextElideMode mode, int width);
/// QFontMetrics(font).boundingRect(rect, flags, text).
QRect boundingRect(const QFont& font, const QRect& rect, int flags, const QString& text);

/// The key of one measure: the font, what else the measure depends on (`how`), the text.
struct Key {
    QFont font;
    QString how;
    QString text;
    bool operator==(const Key& o) const { return text == o.text && how == o.how && font == o.font; }
};
inline size_t qHash(const Key& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, k.how, k.text);
}
inline Key key(const QFont& font, QString how, QString text) {
    return {font, std::move(how), std::move(text)};
}
/// Registers a kept store to be emptied when the application's fonts change.
void clearOnFontChange(std::function<void()> clear);

/// A bounded store of measures of one kind, keyed by key(); the oldest go past the limit.
template <class T> class Kept {
public:
    explicit Kept(int limit) : m_cache(limit) {
        clearOnFontChange([this] { m_cache.clear(); });
    }
    const T* find(const Key& k) const { return m_cache.object(k); }
    /// Keeps the value, and gives it back.
    T insert(const Key& k, T value) {
        m_cache.insert(k, new T(value));
        return value;
    }

private:
    QCache<Key, T> m_cache;
};
} // namespace TextMeasure
