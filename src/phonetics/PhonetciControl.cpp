/*
 * Connects three picture buttons to the control's state: a tap goes to the state, which calls back
 * through changed, and refresh then reloads the three pictures.
 */
#include "phonetics/PhonetciControl.h"

#include "shell/PictureBox.h"
#include "shell/TapTracker.h"

PhonetciControl::PhonetciControl(QWidget* parent) : QWidget(parent) {
    playBtn = new PictureBox(this);
    recordBtn = new PictureBox(this);
    playRecordBtn = new PictureBox(this);
    new TapTracker(playBtn, [this]() { state.tapPlay(); });
    // With no permitted handler set, the permission counts as granted.
    new TapTracker(recordBtn, [this]() { state.tapRecord(!permitted || permitted()); });
    new TapTracker(playRecordBtn, [this]() { state.tapOwn(); });
    for (PictureBox* b : {playBtn, recordBtn, playRecordBtn}) {
        b->setAttribute(Qt::WA_TransparentForMouseEvents, false); // a picture that takes taps
        b->setCursor(Qt::PointingHandCursor);
    }
    state.changed = [this]() { refresh(); };
    // The state reports only changes, so the starting pictures have to be set here.
    refresh();
}

void PhonetciControl::refresh() {
    playBtn->setSource(PhonetciControlState::picturePath(state.playPicture()));
    recordBtn->setSource(PhonetciControlState::picturePath(state.recordPicture()));
    playRecordBtn->setSource(PhonetciControlState::picturePath(state.ownPicture()));
}

void PhonetciControl::resizeEvent(QResizeEvent*) {
    // Three round buttons of the control's height, spread evenly.
    const int side = qMin(height(), width() / 4);
    // Width 400 and height 80 give side 80, gap 40 and buttons at 40, 160 and 280; capping the
    // side at a quarter of the width keeps the gap from going negative.
    const int gap = (width() - 3 * side) / 4;
    int x = gap;
    for (PictureBox* b : {playBtn, recordBtn, playRecordBtn}) {
        b->setGeometry(x, (height() - side) / 2, side, side);
        x += side + gap;
    }
}
