// Lesson text through the safe rich text: the rich text made holds only the allowed tags,
// every other '<' is escaped, and its size stays linear in the input.
// fuzz-dict: rich.dict
#include "FuzzSupport.h"
#include "lesson/SafeRichText.h"

#include <QRegularExpression>

namespace {
void checkTags(const QString& html) {
    static const QRegularExpression allowed(
        QStringLiteral("^(?:/?[biu]|/span|br/|span|span style=\"(?:color:#[0-9a-f]{6}|font-size:[0-9]{1,3}px)"
                       "(?:;(?:color:#[0-9a-f]{6}|font-size:[0-9]{1,3}px))*\")$"));
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        const qsizetype end = html.indexOf(u'>', at);
        if (end < 0) Fuzz::fail("unclosed tag in", html.mid(at));
        const QString tag = html.mid(at + 1, end - at - 1);
        if (!allowed.match(tag).hasMatch()) Fuzz::fail("tag not allowed:", tag);
        at = end + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString markup = Fuzz::text(data, size);
    const QString html = SafeRichText::toHtml(markup);
    checkTags(html);
    // An opener is written at most eight times (once, then again after each of the at most
    // seven tags under it closes), each time with its closer: under 20 characters out per
    // character of tags in, and at most 6 per character of text.
    if (html.size() > 64 + 24 * markup.size()) Fuzz::fail("rich text out of bounds for", markup);
    const QString plain = SafeRichText::toPlainText(markup);
    if (plain.size() > markup.size()) Fuzz::fail("plain text longer than its markup:", markup);
    SafeRichText::hasMarkup(markup);
    return 0;
}
