/*
 * Lets the mascot picture take presses and accept them, so they stop here.
 */
#include "phonetics/HomeImg.h"

#include <QMouseEvent>

HomeImg::HomeImg(QWidget* parent) : PictureBox(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setCornerShare(0.5);
}

void HomeImg::mousePressEvent(QMouseEvent* event) {
    isDown = true;
    event->accept();
}
