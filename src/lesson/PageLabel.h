#pragma once
// The label of lesson texts.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QStringList>

/// A word-wrapped label for lesson text, always Qt::PlainText. Lines stand a fixed distance
/// apart when a line height is set (else the font's own line spacing), and the text can be
/// cut to a number of lines (the last one elided).
class PageLabel : public QLabel {
public:
    explicit PageLabel(QWidget* parent = nullptr);
    explicit PageLabel(const QString& text, QWidget* parent = nullptr);

    /// Pixels from one line to the next; 0 uses the font's line spacing.
    void setLineHeight(double px);
    double lineHeight() const { return m_lineHeight; }
    void setTextColor(const QColor& c);
    QColor textColor() const { return m_color; }
    /// At most this many lines (0: all).
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    /// The lines the text takes at a width (after the line limit).
    int lineCountFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// One line as painted: its glyphs laid out on one baseline, and its width.
    struct PaintedLine {
        QList<QGlyphRun> runs;
        double width = 0;
        double ascent = 0;
        bool valid = false;
    };
    /// The text's lines at one width, and the widest line's width as the wrap measured it.
    struct Wrapped {
        QStringList lines;
        double widest = 0;
        bool elided = false;
    };
    double lineStep() const;
    /// The lines of the text at a width (0: unwrapped). Size queries and paints ask again and
    /// again for the same few widths: the wrap is kept per width until the text, font, wrap
    /// mode or line limit change.
    const Wrapped& wrapped(int width) const;
    const QStringList& wrappedLines(int width) const { return wrapped(width).lines; }
    Wrapped wrap(int width) const;
    const QList<PaintedLine>& paintedLines(int width) const;
    /// Drops what is kept when what it was made from has changed.
    void checkLayouts() const;
    double m_lineHeight = 0;
    QColor m_color;
    int m_maxLines = 0;

    mutable QString m_laidText;
    mutable QFont m_laidFont;
    mutable bool m_laidWrap = false;
    mutable int m_laidMaxLines = 0;
    mutable QHash<int, Wrapped> m_wrapped;
    mutable int m_paintedWidth = -1;
    mutable QList<PaintedLine> m_painted;
};
