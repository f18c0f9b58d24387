// A new learner's first lesson, in the real app window with the real device services and the
// demo course: the home view, a tap on the first book, a tap on a lesson that must be
// downloaded. The progress overlay fills while the lesson's media come from a local media
// server (slowed down per file, so that the overlay can be seen half-way), and then the
// lesson's panel appears, or, for a type whose panel is not in the build, the list shows again.
// The half-way picture is written to the build folder as overlay-halfway.png.
#include "app/AppRun.h"
#include "app/Parlino.h"
#include "core/Config.h"
#include "core/Store.h"
#include "lesson/LessonPanels.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/ProgressGroup.h"
#include "shell/ViewNavigator.h"
#include "support/TestHttpServer.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomePageRender.h"
#include "textbook/LessonCache.h"
#include "textbook/LessonPanel.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QDirIterator>
#include <QtTest>

class TestFirstLesson : public QObject {
    Q_OBJECT
    QTemporaryDir dataDir;
    TestHttpServer server;

    /// Serves the course media folder, each lesson file after `delayMs`.
    void serveMedia(const QString& mediaRoot, int delayMs) {
        server.setRoot(mediaRoot); // the switch file and anything else, at once
        QDirIterator it(mediaRoot + "/newClass", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            TestHttpServer::Response r;
            r.body = f.readAll();
            r.delayMs = delayMs;
            // Lesson media addresses are the media base (ending in "/") followed by a path
            // beginning with "/".
            server.route("/newClass/" + file.mid(mediaRoot.size() + QStringLiteral("/newClass").size()), r);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(dataDir.isValid());
        QVERIFY(server.start());
        serveMedia(AppRun::mediaRoot(), 150);
        AppRun::start(server, dataDir);
    }

    void firstLessonDownloadsWithTheOverlay() {
        Parlino window([]() { return new ParlinoView; });

        // The first book.
        ClassListView* list = nullptr;
        AppRun::openBook(window, 1, list);
        if (QTest::currentTestFailed()) return;

        // Its first phonetics page: eleven sounds on the media server.
        CustomIconItemRenderer* row = nullptr;
        for (CustomIconItemRenderer* r : list->rows())
            if (r->data().type() == QLatin1String("phoneticUi")) {
                row = r;
                break;
            }
        QVERIFY(row);
        const QString lessonId = QStringLiteral("901");
        QVERIFY(!Config::per().hasProperty(lessonId + LessonCache::msArray)); // a new learner
        list->list->ensureWidgetVisible(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());

        ProgressGroup* overlay = list->progress;
        QVERIFY(overlay->isVisible());
        QTRY_VERIFY(list->playGroup->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(overlay->progressRect()->width() >= overlay->width() / 2, 30000);
        QVERIFY(overlay->isVisible());
        QVERIFY(overlay->progressRect()->width() < overlay->width());
        const QString picture = qEnvironmentVariable("PARLINO_BUILD_DIR") + "/overlay-halfway.png";
        QVERIFY(window.grab().save(picture));
        qInfo() << "overlay half-way:" << picture;

        // The lesson completes; the overlay fades out over the panel, or goes with the raised
        // area when no panel is registered for the type.
        QTRY_VERIFY_WITH_TIMEOUT(Config::per().hasProperty(lessonId + LessonCache::loadFinish), 30000);
        QTRY_VERIFY(overlay->isHidden());
        const bool hasPanel = LessonPanels::has(QStringLiteral("phoneticUi"));
        if (hasPanel) {
            QVERIFY(dynamic_cast<LessonPanel*>(list->playGroup->firstChild()));
            QTRY_VERIFY(list->playGroup->isOpen());
            QVERIFY(row->getDecorator() &&
                    row->getDecorator()->source() == QLatin1String("Picture/starFull.png"));
        } else {
            QTRY_COMPARE(list->playGroup->y(), list->height());
            QVERIFY(list->playGroup->isEmpty());
        }
        qInfo() << "phonetics page panel registered:" << hasPanel;
        QVERIFY(QFile::exists(dataDir.path() + "/OrlinBrellyFrench/901/slideShow/sound/901-all.mp3"));
        Config::per().save();
        Config::closeStore();
    }
};

QTEST_MAIN(TestFirstLesson)
#include "tst_bookcontrol_firstrun.moc"
