// The desktop camera on a host without video inputs: it reports none, takes none by any name,
// and attaching captures nothing.
#include "platform/qt/QtCamera.h"

#include <QMediaDevices>
#include <QtTest>

class TestQtCamera : public QObject {
    Q_OBJECT
private slots:
    void hostWithoutCamera() {
        if (!QMediaDevices::videoInputs().isEmpty()) QSKIP("this host has a camera");
        QtCamera camera;
        QVERIFY(!camera.isSupported());
        for (const QString& name : {QStringLiteral("1"), QString()})
            QVERIFY(!camera.select(name));
        QVERIFY(!camera.isSelected());
        int frames = 0;
        camera.onFrame = [&](const QImage&) { ++frames; };
        camera.setMode(342, 456, 20);
        camera.attach();
        QVERIFY(!camera.isAttached());
        QCOMPARE(frames, 0);
        QCOMPARE(camera.permission(), Camera::Permission::Granted);
    }

    // A request is answered from the event loop, granted.
    void permissionIsGranted() {
        QtCamera camera;
        int answers = 0;
        bool granted = false;
        camera.requestPermission([&](bool g) {
            ++answers;
            granted = g;
        });
        QCOMPARE(answers, 0);
        QTRY_COMPARE(answers, 1);
        QVERIFY(granted);
    }

    // Of no inputs, none is chosen.
    void chooseAmongNone() { QVERIFY(QtCamera::choose({}, QCameraDevice(), QStringLiteral("1")).isNull()); }
};

QTEST_MAIN(TestQtCamera)
#include "tst_qtcamera.moc"
