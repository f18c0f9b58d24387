#pragma once
// The textbook course controller: the screens register with it and the lesson rows hand it
// their taps. This is its registration side and the remembered state of a tap; the dispatch
// by entry type, the loader handshake, the panels and the runs are added to this class by
// the controller's own work and fill in decideData() and progresscloseEvent().
#include "core/records/LessonEntry.h"

#include <QPointer>
#include <QString>

class ClassListView;
class ParlinoView;
class CustomIconItemRenderer;

class BookControlData {
    struct Token {};

public:
    explicit BookControlData(Token) {}
    static BookControlData& getInstance();

    /// The lesson list screen registered last; every list screen registers at its creation.
    void setHomeView(ClassListView* view);
    /// The home view, registered once at its creation.
    void setFHomeView(ParlinoView* view);

    /// A lesson row was tapped: remembers the row, the entry, its type, the mode and the
    /// book; what the entry opens is decided by the dispatch.
    void decideData(const LessonEntry& entry, const QString& mode, CustomIconItemRenderer* row);
    /// Cancels the current load (the progress overlay's cross and the list screen's Back):
    /// hides the list screen's progress overlay and slides its play area down.
    void progresscloseEvent();
    /// Opens or brings back the practice run / the listen-and-record run of the open lesson
    /// (the lesson panels' caption buttons call them after stopping their own sound).
    void openPractiseGroup();
    void openRecordGroup();

    // A popped list screen stays registered until the next one replaces it; the guarded
    // pointers read as null once it is gone.
    QPointer<ClassListView> homeView;
    QPointer<ParlinoView> fHomeView;
    LessonEntry localObj;
    QPointer<CustomIconItemRenderer> iRender;
    QString nowType;
    QString btnType;
    quint32 bookNum = 0;
};
