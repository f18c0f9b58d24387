#pragma once
// Showing text that comes from lesson files.
//
// Lesson texts may carry a little markup: <font color="..." size="...">, <b>, <i>, <u> and
// <br>. Only that markup is kept; any other tag, and anything else that looks like markup,
// is shown as the text it is. Nothing built here ever refers to a picture, a link, a style
// sheet or a file, so showing a lesson text never loads anything.
//
// A label that is fed lesson text and is not meant to be rich must use showPlain() (or
// Qt::PlainText itself): QLabel's default guesses rich text from the content.
#include <QString>

class QLabel;

namespace SafeRichText {

/// The markup as Qt rich text holding only the allowed tags. Text, including rejected tags,
/// is escaped; the character references &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric
/// ones are understood, any other '&' stands for itself. A font colour is kept when it is a
/// colour name or #rgb / #rrggbb / 0xrrggbb; a font size when it is a whole number of pixels
/// from 6 to 200. Tags left open are closed at the end; closing tags that close nothing are
/// dropped. Line feeds become line breaks.
QString toHtml(const QString& markup);

/// The text the markup shows, without its allowed tags (rejected tags stay as text; <br>
/// becomes a line feed).
QString toPlainText(const QString& markup);

/// True when the markup holds at least one allowed tag.
bool hasMarkup(const QString& markup);

/// Shows the markup on a label as safe rich text: Qt::RichText with toHtml(), no opened links,
/// no text interaction.
void showRich(QLabel* label, const QString& markup);

/// Shows the text on a label exactly as it stands (Qt::PlainText).
void showPlain(QLabel* label, const QString& text);

} // namespace SafeRichText
