#pragma once
// A cell of the lesson tables. What it shows (its btnObj) is a title text, a lesson line that
// plays when tapped ("sound"), a lesson line that stays silent ("showStr"), or nothing (an
// empty descriptor). A tapped "sound" cell dispatches "playSound" and plays its line through
// the shared player; the table then puts the speaker icon on it.
#include "core/records/LessonLine.h"
#include "lesson/PageParts.h"

#include <QList>

/// What a cell shows.
struct CellObj {
    static inline const QString TITLE = QStringLiteral("title");
    static inline const QString SOUND = QStringLiteral("sound");
    static inline const QString SHOW_STR = QStringLiteral("showStr");

    QString type;    // "title", "sound", "showStr", or "" for an empty descriptor
    QString text;    // title cells
    LessonLine data; // "sound" and "showStr" cells

    static CellObj title(const QString& text) { return {TITLE, text, {}}; }
    /// "sound" when the line has a sound (a non-empty mp3), else "showStr".
    static CellObj line(const LessonLine& line) {
        return {line.mp3().isEmpty() ? SHOW_STR : SOUND, {}, line};
    }
    bool isEmpty() const { return type.isEmpty(); }
};

/// What the table cells share: the descriptor (btnObj), the text size s, the labels and the
/// speaker icon. A tapped "sound" cell dispatches "playSound" and plays its line through the
/// shared player.
class SoundCell : public PageTap {
public:
    static inline const QString PLAY_SOUND = QStringLiteral("playSound");

    CellObj btnObj() const { return m_obj; }
    void setBtnObj(const CellObj& obj) { m_obj = obj; }
    /// The text size s of the cell.
    double fontSize() const { return m_fontSize; }

    /// Shows the speaker icon (made at the first call) above the labels.
    void showSound();
    void hideImg();
    /// The speaker icon, null until the first showSound().
    SpeakerIcon* img() const { return m_img; }

    /// The labels, top to bottom.
    QList<PageLabel*> labels() const { return m_labels; }
    /// The texts of the labels, top to bottom.
    QStringList texts() const;

protected:
    explicit SoundCell(QWidget* parent);
    void tapped() override;
    /// Places the labels and the speaker icon.
    virtual void layoutLabels() = 0;

    CellObj m_obj;
    double m_fontSize = 18;
    bool m_built = false;
    QList<PageLabel*> m_labels;
    SpeakerIcon* m_img = nullptr;
};

class TitleSingleGroup : public SoundCell {
public:
    explicit TitleSingleGroup(QWidget* parent = nullptr);

    /// Sets s; a built cell takes the new size at once.
    void setFontSize(double s);
    /// Whether the title background shows (title cells; empty cells when the table asks).
    bool backRectVisible() const { return m_backRect; }
    void setBackRectVisible(bool on);

    /// Builds the labels from btnObj (once).
    void addUi();
    bool isShowingSound() const { return m_img && !m_img->isHidden(); }

    /// The height the content needs at a width.
    int contentHeight(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void layoutLabels() override;

private:
    struct Piece {
        PageLabel* label;
        double above; // in s
        double below; // in s
        double size;  // in s
        bool lesson;  // the lesson font, else the app font
    };
    void applyFonts();
    QSize labelSize(const PageLabel* label, int cellWidth) const;

    bool m_backRect = false;
    bool m_centred = true;
    QList<Piece> m_pieces;
};
