/*
 * Wraps, measures and paints the text itself, so that the height given to layouts and the painted
 * lines come from the same wrap. wrapped() keeps a result per width and calls wrap() only when
 * neither this label nor the cache shared between labels has one; paintedLines() turns those lines
 * into glyph runs for a single width. Each lookup starts with checkLayouts(), which drops outdated
 * results, so the setters only ask for a new layout or repaint.
 */
#include "lesson/PageLabel.h"

#include "shell/TextMeasure.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

PageLabel::PageLabel(QWidget* parent) : PageLabel(QString(), parent) {}

PageLabel::PageLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_color = palette().color(QPalette::WindowText);
    setText(text);
}

void PageLabel::setLineHeight(double px) {
    m_lineHeight = qMax(0.0, px);
    updateGeometry();
    update();
}

void PageLabel::setTextColor(const QColor& c) {
    m_color = c;
    update();
}

void PageLabel::setMaxLines(int lines) {
    m_maxLines = qMax(0, lines);
    updateGeometry();
    update();
}

// Only the geometry needs a nudge here: the next lookup compares the fonts and drops the old
// wraps.
void PageLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateGeometry();
}

double PageLabel::lineStep() const {
    return m_lineHeight > 0 ? m_lineHeight : QFontMetricsF(font()).lineSpacing();
}

void PageLabel::checkLayouts() const {
    if (m_laidText == text() && m_laidFont == font() && m_laidWrap == wordWrap() &&
        m_laidMaxLines == m_maxLines)
        return;
    m_laidText = text();
    m_laidFont = font();
    m_laidWrap = wordWrap();
    m_laidMaxLines = m_maxLines;
    m_wrapped.clear();
    // No painted lines are held for any width until paintedLines() runs again.
    m_paintedWidth = -1;
    m_painted.clear();
}

// The reference points into m_wrapped, so a later call that inserts or clears can invalidate it.
// Use it before asking for another width.
const PageLabel::Wrapped& PageLabel::wrapped(int width) const {
    checkLayouts();
    auto it = m_wrapped.find(width);
    if (it != m_wrapped.end()) return *it;
    // Clearing comes before the search for width 0 below, so that iterator is not left dangling.
    if (m_wrapped.size() >= 16) m_wrapped.clear(); // a label is asked for a few widths only
    // At a width the unwrapped lines fit in, the wrap is the unwrapped one.
    const auto unwrapped = m_wrapped.constFind(0);
    // Text 180 wide unwrapped is reused at 200 but wrapped anew at 150. An elided result is not
    // reused, as it was shortened for a different width.
    if (width > 0 && unwrapped != m_wrapped.cend() && !unwrapped->elided && unwrapped->widest <= width)
        return *m_wrapped.insert(width, *unwrapped);
    // Another label (one of a page opened before) may have wrapped the same text already.
    static TextMeasure::Kept<Wrapped> shared(2000);
    // Width, wrap mode and line limit each change the result, so all three join font and text in
    // the key; width 200, wrapped, at most 3 lines gives "200,1,3".
    const QString how = QStringLiteral("%1,%2,%3").arg(width).arg(int(wordWrap())).arg(m_maxLines);
    const TextMeasure::Key key = TextMeasure::key(font(), how, text());
    if (const Wrapped* found = shared.find(key)) return *m_wrapped.insert(width, *found);
    return *m_wrapped.insert(width, shared.insert(key, wrap(width)));
}

const QList<PageLabel::PaintedLine>& PageLabel::paintedLines(int width) const {
    // This must come before the width check: it runs checkLayouts(), which resets m_paintedWidth
    // after a change. The other way round, old glyphs could be painted for new text.
    const QStringList& lines = wrappedLines(width);
    if (m_paintedWidth == width) return m_painted;
    m_painted.clear();
    for (const QString& text : lines) {
        QTextLayout layout(text, font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // The text is one finished line already; the huge width keeps it from being broken a
        // second time.
        if (line.isValid()) line.setLineWidth(1e6);
        layout.endLayout();
        PaintedLine painted;
        if (line.isValid()) {
            painted.valid = true;
            painted.width = line.naturalTextWidth();
            painted.ascent = line.ascent();
            // Every glyph stands on the line's baseline. Some fonts' mark positioning drops a
            // combining tilde below the line after the IPA vowels (ɔ̃, ɛ̃); drawn on the
            // baseline, the mark sits where the font designed it, above the vowel.
            for (QGlyphRun run : line.glyphRuns()) {
                QList<QPointF> positions = run.positions();
                for (QPointF& at : positions)
                    at.setY(line.ascent());
                run.setPositions(positions);
                painted.runs << run;
            }
        }
        // An entry is added even if no valid line came out, so the lines after it keep their
        // vertical place.
        m_painted << painted;
    }
    m_paintedWidth = width;
    return m_painted;
}

PageLabel::Wrapped PageLabel::wrap(int width) const {
    // Letters and accents are composed where a single character exists. The kept lines are cut
    // from this form, not from text().
    const QString all = text().normalized(QString::NormalizationForm_C);
    Wrapped out;
    QStringList& lines = out.lines;
    QList<double> widths; // of each line, as the wrap measured it
    // Empty text has no lines at all, while an empty paragraph counts as one: "a\n\nb" gives
    // three.
    if (all.isEmpty()) return out;
    // Zero or a negative width, as when the margins use up everything, means unwrapped.
    const double w = width > 0 ? width : 1e6;
    const QFontMetricsF fm(font());
    const QStringList paragraphs = QString(all).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (para.isEmpty()) {
            lines << QString();
            widths << 0;
            continue;
        }
        QTextLayout layout(para, font());
        QTextOption option;
        // A word longer than the line is broken inside instead of running over the edge.
        option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(w);
            lines << para.mid(line.textStart(), line.textLength());
            widths << line.naturalTextWidth();
        }
        layout.endLayout();
    }
    if (m_maxLines > 0 && lines.size() > m_maxLines) {
        // The last kept line takes the rest of the text, elided.
        QString rest = lines.mid(m_maxLines - 1).join(QString());
        lines = lines.mid(0, m_maxLines - 1);
        lines << fm.elidedText(rest, Qt::ElideRight, w);
        widths = widths.mid(0, m_maxLines - 1);
        widths << fm.horizontalAdvance(lines.last());
        out.elided = true;
    }
    for (double lineWidth : widths)
        out.widest = qMax(out.widest, lineWidth);
    return out;
}

int PageLabel::lineCountFor(int width) const {
    const QMargins m = contentsMargins();
    return int(wrappedLines(width - m.left() - m.right()).size());
}

int PageLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = int(wrappedLines(width - m.left() - m.right()).size());
    // Rounded up so the last line is not clipped: 3 lines of 20.5 need 62 pixels plus the margins.
    return int(std::ceil(lines * lineStep())) + m.top() + m.bottom();
}

QSize PageLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    // The widest line as the wrap measured it, and one pixel of slack.
    const int w = int(std::ceil(wrapped(0).widest)) + 1 + m.left() + m.right();
    // heightForWidth() takes the margins off again, leaving the text at least its widest line, so
    // the hint does not add a wrap.
    return {w, heightForWidth(w)};
}

QSize PageLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const QFontMetricsF fm(font());
    return {m.left() + m.right() + int(fm.averageCharWidth()),
            heightForWidth(width() > 0 ? width() : sizeHint().width())};
}

void PageLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(m_color);
    const QRect r = contentsRect();
    const QList<PaintedLine>& lines = paintedLines(r.width());
    const QFontMetricsF fm(font());
    const double step = lineStep();
    const double total = lines.size() * step;
    // Text taller than the label starts at the top whatever the vertical alignment, because the
    // offsets below never go under 0.
    double y = r.top();
    if (alignment() & Qt::AlignVCenter)
        y += qMax(0.0, (r.height() - total) / 2);
    else if (alignment() & Qt::AlignBottom)
        y += qMax(0.0, r.height() - total);
    // Centres the font's height in the step: a step of 30 and a height of 20 leave 5 above. It is
    // negative when the step is smaller than the font.
    const double top = (step - (fm.ascent() + fm.descent())) / 2;
    for (const PaintedLine& line : lines) {
        if (!line.valid) {
            y += step;
            continue;
        }
        const double w = line.width;
        double x = r.left();
        if (alignment() & Qt::AlignHCenter)
            x += (r.width() - w) / 2;
        else if (alignment() & Qt::AlignRight)
            x += r.width() - w;
        // The glyph positions already contain line.ascent, so subtracting it puts the baseline at
        // y + top + fm.ascent(), even when a fallback font gave the line another ascent.
        for (const QGlyphRun& run : line.runs)
            p.drawGlyphRun(QPointF(x, y + top + fm.ascent() - line.ascent), run);
        if (font().underline()) {
            const double under = y + top + fm.ascent() + fm.underlinePos();
            p.fillRect(QRectF(x, under, w, qMax(1.0, fm.lineWidth())), m_color);
        }
        y += step;
    }
}
