#pragma once
// The base of the lesson tables' cells (TitleSingleGroup, the verb tables' cells).
#include "lesson/CellObj.h"
#include "lesson/PageLabel.h"
#include "lesson/PageTap.h"
#include "lesson/SpeakerIcon.h"

#include <QList>
#include <QStringList>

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
    /// Places them again once the cell has been given a size: a layout at the size a new
    /// widget starts with would only be thrown away when the table sizes the cell.
    void relayout();

    CellObj m_obj;
    double m_fontSize = 18;
    bool m_built = false;
    QList<PageLabel*> m_labels;
    SpeakerIcon* m_img = nullptr;
};
