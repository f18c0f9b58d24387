/*
 * Turns lesson markup into the small set of Qt rich text a label shows, or into plain text.
 * split() cuts the input into text runs, line breaks and the tags b, i, u and font; anything else
 * that looks like a tag stays as visible text. toHtml() then writes the pieces anew: text is
 * escaped, and tags are built from the parsed values, never copied from the input. toPlainText()
 * and hasMarkup() walk the same pieces, so all three agree on what counts as a tag.
 */
#include "lesson/SafeRichText.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace {

// Deeper nesting than real lesson texts use is ignored: openers beyond it and their closers.
constexpr qsizetype kMaxDepth = 8;

// The name is what a closing tag is matched by; the opener is what toHtml() compares to see
// whether the output already has the tag open.
struct OpenTag {
    QString name;   // "b", "i", "u" or "font"
    QString opener; // the Qt markup that opens it
    QString closer; // and closes it
};

// One piece of the input: a run of text (entities decoded) or one allowed tag.
struct Piece {
    enum Kind { Text, Open, Close, Break } kind = Text;
    QString text;   // Text: the decoded text; Open/Close: the tag name
    QString opener; // Open: Qt markup
    QString closer; // Open: Qt markup
};

// Captures the slash, the name and the rest. The rest must begin with white space, so a name with
// a digit in it, such as "h1", does not match and stays text.
const QRegularExpression& tagPattern() {
    static const QRegularExpression re(QStringLiteral("^\\s*(/?)\\s*([A-Za-z]+)(\\s[^<>]*)?$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The value may stand in double quotes, in single quotes or bare, and lands in group 2, 3 or 4
// accordingly.
const QRegularExpression& attributePattern() {
    static const QRegularExpression re(
        QStringLiteral("([A-Za-z-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    return re;
}

// Gives a colour as "#" and six lower-case hex digits, or an empty string when the value is none.
// As nothing else comes out, the result can go into a style attribute unescaped. "red" becomes
// "#ff0000".
QString safeColour(QString value) {
    value = value.trimmed();
    static const QRegularExpression hex(QStringLiteral("^(?:#|0[xX])([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]{1,24}$"));
    const auto m = hex.match(value);
    if (m.hasMatch()) {
        QString digits = m.captured(1);
        // The short form doubles each digit: "0xF80" becomes "#ff8800".
        if (digits.size() == 3)
            digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
        return QLatin1Char('#') + digits.toLower();
    }
    if (name.match(value).hasMatch() && QColor::isValidColorName(value))
        return QColor::fromString(value).name(QColor::HexRgb);
    return {};
}

// Gives a size in pixels, with 0 for a value that is not usable: "24px" gives 24, while "5" and
// "201" are out of range and "1000" has too many digits to match.
int safeSize(const QString& value) {
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d{1,3})\\s*(?:px)?\\s*$"));
    const auto m = number.match(value);
    if (!m.hasMatch()) return 0;
    const int size = m.captured(1).toInt();
    return size >= 6 && size <= 200 ? size : 0;
}

// Reads one allowed tag from the text between '<' and '>'; false when it is not one.
bool readTag(const QString& inner, Piece& piece) {
    QString body = inner;
    bool selfClosing = false;
    // The closing slash is cut off before the match, since the pattern knows a slash only in front
    // of the name.
    if (body.endsWith(QLatin1Char('/'))) {
        selfClosing = true;
        body.chop(1);
    }
    const auto m = tagPattern().match(body);
    if (!m.hasMatch()) return false;
    const bool closing = !m.captured(1).isEmpty();
    const QString name = m.captured(2).toLower();
    const QString attributes = m.captured(3);

    if (name == QLatin1String("br")) {
        if (closing) return false;
        piece.kind = Piece::Break;
        return true;
    }
    if (name != QLatin1String("b") && name != QLatin1String("i") && name != QLatin1String("u") &&
        name != QLatin1String("font"))
        return false;
    // Only a line break may close itself; with any other name the tag is refused and shows as
    // text.
    if (selfClosing) return false;
    if (closing) {
        if (!attributes.trimmed().isEmpty()) return false;
        piece.kind = Piece::Close;
        piece.text = name;
        return true;
    }
    piece.kind = Piece::Open;
    piece.text = name;
    if (name != QLatin1String("font")) {
        if (!attributes.trimmed().isEmpty()) return false;
        piece.opener = QLatin1Char('<') + name + QLatin1Char('>');
        piece.closer = QStringLiteral("</") + name + QLatin1Char('>');
        return true;
    }
    // Only colour and size are taken over. Other attributes, and values that cannot be used, are
    // dropped without refusing the tag: font color=red size=24 gives the style
    // "color:#ff0000;font-size:24px".
    QStringList style;
    auto it = attributePattern().globalMatch(attributes);
    while (it.hasNext()) {
        const auto a = it.next();
        const QString key = a.captured(1).toLower();
        // A group that took no part in the match is null, while an empty quoted value is not, so
        // the test finds the form that was used.
        const QString value = !a.captured(2).isNull()   ? a.captured(2)
                              : !a.captured(3).isNull() ? a.captured(3)
                                                        : a.captured(4);
        if (key == QLatin1String("color")) {
            const QString colour = safeColour(value);
            if (!colour.isEmpty()) style << QStringLiteral("color:") + colour;
        } else if (key == QLatin1String("size")) {
            if (const int size = safeSize(value)) style << QStringLiteral("font-size:%1px").arg(size);
        }
    }
    // A font tag with nothing usable still opens a plain span, so that its closing tag finds this
    // opener and not an outer font tag.
    piece.opener = style.isEmpty() ? QStringLiteral("<span>")
                                   : QStringLiteral("<span style=\"") + style.join(QLatin1Char(';')) +
                                         QStringLiteral("\">");
    piece.closer = QStringLiteral("</span>");
    return true;
}

// Decodes a character reference starting at text[at] == '&'; returns its length, or 0.
int readEntity(const QString& text, int at, QString& out) {
    // Both the \G and the match option tie the match to this offset; otherwise a reference further
    // on could be found and its length skipped here.
    static const QRegularExpression entity(
        QStringLiteral("\\G&(amp|lt|gt|quot|apos|nbsp|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    const auto m = entity.match(text, at, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch()) return 0;
    const QString name = m.captured(1);
    if (name == QLatin1String("amp"))
        out = QStringLiteral("&");
    else if (name == QLatin1String("lt"))
        out = QStringLiteral("<");
    else if (name == QLatin1String("gt"))
        out = QStringLiteral(">");
    else if (name == QLatin1String("quot"))
        out = QStringLiteral("\"");
    else if (name == QLatin1String("apos"))
        out = QStringLiteral("'");
    else if (name == QLatin1String("nbsp"))
        out = QString(QChar(0x00A0));
    else {
        bool ok = false;
        const uint code = (name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X')))
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Zero, values above the Unicode range and surrogates are no characters; returning 0
        // leaves the ampersand as text. The digit limits in the pattern keep the number within a
        // uint.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
        const char32_t c = code;
        // A code above 0xFFFF becomes two QChars, which is why out is a string.
        out = QString::fromUcs4(&c, 1);
    }
    // The length counts from the ampersand to the semicolon: a decimal reference to 65 gives "A"
    // and 5.
    return int(m.capturedLength(0));
}

// One pass from left to right. Decoded characters go straight into the text and are not read
// again, so a "<" written as a reference can never begin a tag.
QVector<Piece> split(const QString& markup) {
    QVector<Piece> pieces;
    QString text;
    auto flushText = [&] {
        if (!text.isEmpty()) {
            pieces.push_back({Piece::Text, text, {}, {}});
            text.clear();
        }
    };
    int i = 0;
    const int n = int(markup.size());
    while (i < n) {
        const QChar c = markup[i];
        if (c == QLatin1Char('<')) {
            int end = i + 1;
            // The search also stops at the next "<", so in "a < b" followed by a real tag the
            // first sign stays text and the tag is still found. It also keeps the searches from
            // overlapping, which holds the work linear.
            while (end < n && markup[end] != QLatin1Char('>') && markup[end] != QLatin1Char('<'))
                ++end;
            Piece tag;
            if (end < n && markup[end] == QLatin1Char('>') && readTag(markup.mid(i + 1, end - i - 1), tag)) {
                flushText();
                pieces.push_back(tag);
                i = end + 1;
                continue;
            }
            // Only the sign itself is taken as text; what follows is read as usual, so references
            // in a refused tag are still decoded.
            text += c;
            ++i;
        } else if (c == QLatin1Char('&')) {
            QString decoded;
            if (const int length = readEntity(markup, i, decoded)) {
                text += decoded;
                i += length;
            } else {
                text += c;
                ++i;
            }
        } else {
            text += c;
            ++i;
        }
    }
    flushText();
    return pieces;
}

// The counterpart of the decoding in split(): characters that mean something in HTML are written
// as references again, so text from the input cannot turn into markup in the output.
QString escapeText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case 0x00A0:
            out += QStringLiteral("&nbsp;");
            break;
        // Dropped, so that a Windows line end gives one break and not two.
        case '\r':
            break;
        case '\n':
            out += QStringLiteral("<br/>");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString SafeRichText::toHtml(const QString& markup) {
    // The tags open at each point of the text (`open`) are written out only where text follows:
    // before a run of text the output's open tags are brought to match them, closing what no
    // longer applies and opening what is new. A tag closed out of order thus costs at most
    // kMaxDepth closers and openers, and the output stays linear in the input.
    QString out;
    QVector<OpenTag> open;       // as the markup has them
    QVector<OpenTag> written;    // as the output has them
    QHash<QString, int> ignored; // openers beyond kMaxDepth, per name, still waiting for a closer
    auto bringUp = [&] {
        // Counts the outermost tags that open and written share. They are compared by opener, so
        // two font tags with the same style count as the same.
        qsizetype same = 0;
        while (same < open.size() && same < written.size() && open[same].opener == written[same].opener)
            ++same;
        // Innermost first, to keep the output nested. If b and i are open and b is closed first,
        // the next text closes i and b and opens i again.
        for (qsizetype k = written.size() - 1; k >= same; --k)
            out += written[k].closer;
        written.resize(same);
        for (qsizetype k = same; k < open.size(); ++k) {
            out += open[k].opener;
            written.push_back(open[k]);
        }
    };
    for (const Piece& piece : split(markup)) {
        switch (piece.kind) {
        case Piece::Text:
            // A tag pair with no text or break in it therefore leaves nothing in the output.
            bringUp();
            out += escapeText(piece.text);
            break;
        case Piece::Break:
            bringUp();
            out += QStringLiteral("<br/>");
            break;
        case Piece::Open:
            // The count keeps closers paired: with nine b tags the ninth is ignored, the first b
            // closer uses up that count, and the next eight close the real ones.
            if (open.size() >= kMaxDepth)
                ++ignored[piece.text];
            else
                open.push_back({piece.text, piece.opener, piece.closer});
            break;
        case Piece::Close: {
            if (int& n = ignored[piece.text]; n > 0) {
                --n;
                break;
            }
            // Searches from the innermost tag outwards for the same name. The match may lie under
            // other open tags, which stay open.
            qsizetype at = open.size() - 1;
            while (at >= 0 && open[at].name != piece.text)
                --at;
            if (at >= 0) open.remove(at); // else it closes nothing
            break;
        }
        }
    }
    // Closes what the markup left open. It goes by written, not open, as tags opened after the
    // last text were never put out.
    for (qsizetype k = written.size() - 1; k >= 0; --k)
        out += written[k].closer;
    return out;
}

// Tags vanish, breaks become newlines and references are decoded. The result may hold "<" or "&"
// as ordinary characters, so it belongs in showPlain(), not in a label that reads markup.
QString SafeRichText::toPlainText(const QString& markup) {
    QString out;
    for (const Piece& piece : split(markup)) {
        if (piece.kind == Piece::Text)
            out += piece.text;
        else if (piece.kind == Piece::Break)
            out += QLatin1Char('\n');
    }
    return out;
}

// Character references do not count as markup. A text that has only those gives false, yet still
// needs toPlainText() to be decoded.
bool SafeRichText::hasMarkup(const QString& markup) {
    for (const Piece& piece : split(markup))
        if (piece.kind != Piece::Text) return true;
    return false;
}

void SafeRichText::showRich(QLabel* label, const QString& markup) {
    // The format is set explicitly, because a label left on automatic guesses it from the text,
    // and a label used before may still be on plain.
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setText(toHtml(markup));
}

// The text is shown exactly as given, with tags and references visible; markup has to go through
// toPlainText() first.
void SafeRichText::showPlain(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}
