#include "textbook/BookControlData.h"

#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/ParlinoView.h"
#include "shell/MoveEffect.h"
#include "shell/ProgressGroup.h"

#include <QDebug>

BookControlData& BookControlData::getInstance() {
    static BookControlData instance{Token{}};
    return instance;
}

void BookControlData::setHomeView(ClassListView* view) { homeView = view; }

void BookControlData::setFHomeView(ParlinoView* view) { fHomeView = view; }

void BookControlData::decideData(const LessonEntry& entry, const QString& mode, CustomIconItemRenderer* row) {
    iRender = row;
    localObj = entry;
    nowType = entry.type();
    btnType = mode;
    bookNum = quint32(qMax(0, entry.bookNum()));
    qDebug() << "lesson row" << entry.title() << "type" << nowType << "mode" << mode
             << ": the lesson dispatch is not part of this build yet";
}

void BookControlData::progresscloseEvent() {
    // What the screen shows of a cancel: the overlay goes and the play area slides down.
    // Stopping the loader joins here with the lesson dispatch.
    if (!homeView) return;
    homeView->progress->hide();
    homeView->yDown->play();
}

void BookControlData::openPractiseGroup() {
    qDebug() << "practice runs are not available in this build yet";
}

void BookControlData::openRecordGroup() {
    qDebug() << "listen-and-record runs are not available in this build yet";
}
