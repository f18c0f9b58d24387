/*
 * Reports a cell's label texts, makes its speaker icon on demand and turns a tap on a sounding
 * cell into an event, then playback.
 */
#include "lesson/SoundCell.h"

#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"

SoundCell::SoundCell(QWidget* parent) : PageTap(parent) {}

QStringList SoundCell::texts() const {
    QStringList out;
    for (const PageLabel* l : m_labels)
        out << l->text();
    return out;
}

void SoundCell::showSound() {
    if (!m_img) {
        m_img = new SpeakerIcon(this);
        m_img->setObjectName(QStringLiteral("img"));
        m_img->setColor(Style::cellSound);
        // A cell that already has its size may get no further resize, so the new icon is placed
        // here.
        relayout();
    }
    m_img->show();
    m_img->raise();
}

void SoundCell::relayout() {
    if (testAttribute(Qt::WA_Resized)) layoutLabels();
}

void SoundCell::hideImg() {
    if (m_img) m_img->hide();
}

void SoundCell::tapped() {
    if (m_obj.type != CellObj::SOUND) return;
    dispatchEvent(PLAY_SOUND);
    CustomPlayMp3::getStance().playMp3(m_obj.data);
}
