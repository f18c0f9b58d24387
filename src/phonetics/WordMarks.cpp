/*
 * Turns marked words into HTML or bare text. toHtml gathers letters and escapes them at each mark,
 * so the tags it adds stay unescaped.
 */
#include "phonetics/WordMarks.h"

namespace WordMarks {

namespace {
const QString open = QStringLiteral("<font color='#ff0000'><b>");
const QString close = QStringLiteral("</b></font>");
} // namespace

QString toHtml(const QString& eSub) {
    QString out;
    QString text;
    int depth = 0;
    const auto flush = [&]() {
        out += text.toHtmlEscaped();
        text.clear();
    };
    for (const QChar ch : eSub) {
        if (ch == u'#') {
            flush();
            out += open;
            ++depth;
        } else if (ch == u'&') {
            // Skipped without a flush, so "a&b" goes on as one piece, "ab".
            if (depth == 0) continue;
            flush();
            out += close;
            --depth;
        } else {
            text += ch;
        }
    }
    flush();
    // For "b#eau" one closing pair is added here.
    for (; depth > 0; --depth)
        out += close;
    return out;
}

QString toPlain(const QString& eSub) {
    QString out = eSub;
    out.remove(u'#');
    out.remove(u'&');
    return out;
}

} // namespace WordMarks
