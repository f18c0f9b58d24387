#pragma once
// A cell of the lesson tables. What it shows (its btnObj) is a title text, a lesson line that
// plays when tapped ("sound"), a lesson line that stays silent ("showStr"), or nothing (an
// empty descriptor). A tapped "sound" cell dispatches "playSound" and plays its line through
// the shared player; the table then puts the speaker icon on it.
#include "lesson/SoundCell.h"

#include <QList>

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
