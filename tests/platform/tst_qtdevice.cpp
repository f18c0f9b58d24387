// The desktop's native extension: its toast shows the text it is given as that text.
#include "platform/qt/QtDevice.h"
#include "support_ui/DataTextChecks.h"

#include <QtTest>

// Passes picture markup to the native extension and checks that the toast keeps it letter for
// letter and stays lower than the picture. The call names no window, so one is shown and exposed
// first, and the toast is then looked for among its children.
class TestQtDevice : public QObject {
    Q_OBJECT
private slots:
    void toastShowsText();
};

void TestQtDevice::toastShowsText() {
    QWidget window;
    window.resize(414, 896);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTemporaryDir dir;
    const QString markup = DataTextChecks::pictureMarkup(dir);
    QtNativeExtension extension;
    QCOMPARE(extension.call(QStringLiteral("showAndroidTips"), {markup}), std::optional<QString>(QString()));
    auto* toast = window.findChild<QLabel*>(QStringLiteral("nativeToast"));
    QVERIFY(toast);
    QCOMPARE(toast->text(), markup);
    QCOMPARE(DataTextChecks::labelsInterpreting(&window, markup), QStringList());
    QVERIFY2(toast->height() < DataTextChecks::kPictureSide, "the toast drew the picture");
}

QTEST_MAIN(TestQtDevice)
#include "tst_qtdevice.moc"
