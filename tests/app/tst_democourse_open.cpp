// Every lesson of the demo books, opened as a learner opens it: in the real app window with
// the real device services, a tap on the book on the home view, a tap on the lesson row. The
// lesson downloads from a local media server, opens in the panel of its type, every line of it
// has its sound on this device, and its first sound plays to its end through the shared player.
// The panel then closes with its own close request and the next lesson opens.
#include "app/AppRun.h"
#include "app/Parlino.h"
#include "core/Config.h"
#include "core/Store.h"
#include "lesson/CustomUI.h"
#include "lesson/DialogueLearnView.h"
#include "lesson/LessonPanels.h"
#include "lesson/WordLearnView.h"
#include "platform/Platform.h"
#include "platform/qt/QtDevice.h"
#include "shell/CustomPlayMp3.h"
#include "shell/ProgressGroup.h"
#include "shell/ViewNavigator.h"
#include "support/TestHttpServer.h"
#include "textbook/BookDownLoad.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/HomePageRender.h"
#include "textbook/LessonPanel.h"
#include "textbook/ParlinoView.h"
#include "textbook/PlayGroup.h"
#include "textbook/TouchScrollArea.h"

#include <QFileInfo>
#include <QtTest>

namespace {
/// Every line of the loaded lesson that carries a sound, nested lines included.
QList<LessonLine> soundLines() {
    QList<LessonLine> out;
    std::function<void(const Value&)> walk = [&](const Value& v) {
        if (ArrayPtr a = v.toArray()) {
            for (const Value& item : a->items())
                walk(item);
        } else if (ObjectPtr o = v.toObject()) {
            LessonLine line(o);
            if (!line.mp3().isEmpty()) out.append(line);
            if (line.childAc()) walk(Value(line.childAc()));
        }
    };
    walk(Value(BookDownLoad::getInstance().msArray()));
    return out;
}

bool panelFits(const QString& type, QWidget* panel) {
    if (type == QLatin1String("book")) return dynamic_cast<DialogueLearnView*>(panel);
    if (type == QLatin1String("word") || type == QLatin1String("preWord"))
        return dynamic_cast<WordLearnView*>(panel);
    return dynamic_cast<CustomUI*>(panel);
}
} // namespace

class TestDemoCourseOpens : public QObject {
    Q_OBJECT
    QTemporaryDir dataDir;
    TestHttpServer server;

private slots:
    void initTestCase() {
        QVERIFY(dataDir.isValid());
        QVERIFY(server.start());
        server.setRoot(AppRun::mediaRoot());
        AppRun::start(server, dataDir);
    }

    void everyLessonOpensAndPlays() {
        const QStringList lessonTypes{"book", "word", "preWord", "phoneticUi", "verbs", "PDF"};
        Parlino window([]() { return new ParlinoView; });
        ParlinoView* home = nullptr;
        AppRun::showHome(window, home, 2);
        if (QTest::currentTestFailed()) return;
        ViewNavigator* nav = window.navigator();

        int opened = 0;
        QStringList seenTypes;
        for (int book = 1; book <= 2; ++book) {
            ClassListView* list = nullptr;
            AppRun::openBook(window, book, list);
            if (QTest::currentTestFailed()) return;

            for (CustomIconItemRenderer* row : list->rows()) {
                const QString type = row->data().type();
                if (!lessonTypes.contains(type)) continue;
                const QString what =
                    QStringLiteral("book %1, %2 \"%3\"").arg(book).arg(type, row->data().title());
                list->list->ensureWidgetVisible(row);
                QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());

                // The lesson downloads (or comes from the package) and its panel slides up.
                QTRY_VERIFY2_WITH_TIMEOUT(list->playGroup->firstChild() && list->playGroup->isOpen(),
                                          qPrintable(what), 30000);
                QTRY_VERIFY2(list->progress->isHidden(), qPrintable(what));
                QWidget* panel = list->playGroup->firstChild();
                QVERIFY2(panelFits(type, panel), qPrintable(what + " opens in the panel of its type"));

                // Every line's sound is on this device.
                const QList<LessonLine> lines = soundLines();
                if (type != QLatin1String("PDF")) QVERIFY2(!lines.isEmpty(), qPrintable(what));
                for (const LessonLine& line : lines) {
                    QVERIFY2(line.isLoad(), qPrintable(what + ": " + line.saveUrl()));
                    const QString file = CustomPlayMp3::resolveAddress(line.mp3());
                    QVERIFY2(QFileInfo(file).isFile(), qPrintable(what + ": " + file));
                }

                // Its first sound plays to its end through the shared player.
                if (!lines.isEmpty()) {
                    CustomPlayMp3& player = CustomPlayMp3::getStance();
                    int finished = 0;
                    const int id = player.addEventListener(CustomPlayMp3::MP3_PLAY_FINISH,
                                                           [&finished](Event&) { ++finished; });
                    player.playMp3(lines.first());
                    QTRY_VERIFY2_WITH_TIMEOUT(finished > 0, qPrintable(what + " plays"), 15000);
                    player.removeEventListener(CustomPlayMp3::MP3_PLAY_FINISH, id);
                }

                // The panel asks to close; the area slides down and the panel goes.
                auto* lessonPanel = dynamic_cast<LessonPanel*>(panel);
                QVERIFY(lessonPanel);
                lessonPanel->backClose();
                QTRY_VERIFY2(list->playGroup->isEmpty(), qPrintable(what + " closes"));
                QTRY_VERIFY(!list->playGroup->isOpen());
                ++opened;
                if (!seenTypes.contains(type)) seenTypes.append(type);
            }
            nav->popView();
            QTRY_COMPARE(nav->activeView(), home);
        }
        seenTypes.sort();
        QStringList expected = lessonTypes;
        expected.sort();
        QCOMPARE(seenTypes, expected); // every kind of lesson was among them
        qInfo() << "lessons opened:" << opened;
        CustomPlayMp3::getStance().cleanMp3();
        Config::per().save();
        Config::closeStore();
    }
};

QTEST_MAIN(TestDemoCourseOpens)
#include "tst_democourse_open.moc"
