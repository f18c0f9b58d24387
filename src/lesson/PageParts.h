#pragma once
// Small pieces shared by the lesson page's elements: a plain-text label with a fixed line
// height, the painted speaker icon, a tap-taking widget that ignores drags of the scroller,
// an animation stepped on the app's scheduler, and the interface of elements that follow the
// page's size.
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QPoint>
#include <functional>

/// An element of a lesson page whose fonts and margins are fractions of the page's size.
class PageSized {
public:
    virtual ~PageSized() = default;
    /// W and H: the page's width and height.
    virtual void setPageSize(double W, double H) = 0;
};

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

/// A speaker with two sound waves, painted in one colour.
class SpeakerIcon : public QWidget {
public:
    explicit SpeakerIcon(QWidget* parent = nullptr);
    void setColor(const QColor& c);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

/// A widget that takes taps: a press and a release inside it that moved less than the
/// scroller's tap slop. Drags of the page's scroller are not taps.
class PageTap : public DispatcherWidget {
public:
    explicit PageTap(QWidget* parent = nullptr);
    bool isPressed() const { return m_pressed; }

protected:
    virtual void tapped() = 0;
    /// Called when the pressed look changes.
    virtual void pressedChanged() { update(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
    QPoint m_pressAt;
};

/// An animation of a value from 0 to 1 over a duration, stepped on the app's scheduler (one
/// step per frame), so tests drive it with the virtual clock.
class PageTween {
public:
    static constexpr int kFrameMs = 16;
    explicit PageTween(int durationMs) : m_duration(durationMs) {}
    ~PageTween();
    PageTween(const PageTween&) = delete;
    PageTween& operator=(const PageTween&) = delete;

    /// Called with the eased progress, 0 at the start and 1 at the end.
    std::function<void(double t)> onStep;
    /// Called once the last step has run.
    std::function<void()> onEnd;

    /// Starts from 0 (again, when it runs).
    void play();
    /// Stops where it stands; onEnd is not called.
    void stop();
    bool isPlaying() const { return m_timer != 0; }
    int duration() const { return m_duration; }

private:
    void step();
    int m_duration;
    int m_timer = 0;
    qint64 m_startedAt = 0;
};
