#pragma once
// The fixed text pages of the side menu: the user agreement ("use"), the privacy policy
// ("private") and the common questions with the ways to reach us ("useQuestion").
#include <QString>
#include <QStringList>

class TextPages {
public:
    TextPages() = delete;

    static inline const QString USE = QStringLiteral("use");
    static inline const QString PRIVATE = QStringLiteral("private");
    static inline const QString USE_QUESTION = QStringLiteral("useQuestion");

    static QStringList kinds() { return {USE, PRIVATE, USE_QUESTION}; }
    static bool isKind(const QString& kind) { return kinds().contains(kind); }
    /// The page's title ("" for an unknown kind).
    static QString title(const QString& kind);
    /// The page's text, shown as plain text ("" for an unknown kind).
    static QString text(const QString& kind);
};
