#include "shell/Style.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QWidget>

namespace {
// The fonts handed out, each kept with its glyph engines loaded (GUI thread only). Qt's font
// cache lets an engine go soon after the last text drawn with it is gone, and making it
// again (matching the font, setting up its size, measuring its glyphs anew) took a lesson
// page most of its opening when it came back after a while. The screens ask for the same few
// sizes again and again, so each is made once and kept; past the limit the oldest goes.
class FontShelf {
public:
    static FontShelf& instance() {
        static FontShelf shelf;
        return shelf;
    }

    QFont get(const QString& family, int pixelSize, bool bold) {
        const Key key{family, pixelSize, bold};
        if (const auto it = m_fonts.constFind(key); it != m_fonts.cend()) return *it;
        QFont f(family);
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        if (m_deferred)
            m_pending.append(f);
        else
            load(f);
        if (!m_cleanUpSet) {
            // Emptied while the application still stands, before Qt's font cache goes.
            qAddPostRoutine([] { instance().clear(); });
            m_cleanUpSet = true;
        }
        if (m_order.size() >= kLimit) m_fonts.remove(m_order.takeFirst());
        m_fonts.insert(key, f);
        m_order.append(key);
        return f;
    }

    /// Until `loadDeferred()`, fonts are kept without loading their engines.
    void defer() { m_deferred = true; }

    void loadDeferred() {
        m_deferred = false;
        for (const QFont& f : std::as_const(m_pending))
            load(f);
        m_pending.clear();
    }

private:
    static constexpr int kLimit = 256;

    // Measuring loads the engines of the scripts the app shows (Latin with its accents and
    // IPA, Chinese); the kept font holds them from then on.
    static void load(const QFont& f) { QFontMetricsF(f).horizontalAdvance(QStringLiteral(u"Aé ɔ̃ 中文，")); }

    struct Key {
        QString family;
        int pixelSize;
        bool bold;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed) {
            return qHashMulti(seed, k.family, k.pixelSize, k.bold);
        }
    };

    void clear() {
        m_fonts.clear();
        m_order.clear();
        m_pending.clear();
        m_deferred = false;
        m_cleanUpSet = false;
    }

    QHash<Key, QFont> m_fonts;
    QList<Key> m_order;
    QList<QFont> m_pending;
    bool m_deferred = false;
    bool m_cleanUpSet = false;
};
} // namespace

QFont Style::font(double pixelSize, bool bold) {
    return FontShelf::instance().get(appFontFamily, qMax(1, qRound(pixelSize)), bold);
}

QFont Style::lessonFont(double pixelSize, bool bold) {
    return FontShelf::instance().get(QStringLiteral("ff"), qMax(1, qRound(pixelSize)), bold);
}

void Style::deferFontLoading() {
    FontShelf::instance().defer();
}

void Style::loadDeferredFonts() {
    FontShelf::instance().loadDeferred();
}

QString Style::css(const QColor& c) {
    return c.name(QColor::HexRgb);
}

void Style::setTextColor(QWidget* widget, const QColor& c) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, c);
    widget->setPalette(pal);
}
