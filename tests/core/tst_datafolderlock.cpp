// One holder per data folder: a second taker is refused and told who holds it, the folder is
// free again once its holder has gone, and a lock file left behind by a run that ended
// without letting go (killed, crashed) does not count.
#include "core/DataFolderLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestDataFolderLock : public QObject {
    Q_OBJECT
private slots:
    void oneHolderAtATime() {
        QTemporaryDir root;
        const QString dir = root.filePath("data/deeper"); // made by the lock
        auto first = std::make_unique<DataFolderLock>(dir);
        QVERIFY(first->isLocked());
        QCOMPARE(first->filePath(), dir + "/store.lock");
        // A second taker, even in the same process, is refused and names the holder.
        const DataFolderLock second(dir);
        QVERIFY(!second.isLocked());
        QCOMPARE(second.holderPid(), QCoreApplication::applicationPid());
        first.reset();
        QVERIFY(QFile::exists(dir + "/store.lock"));
        const DataFolderLock third(dir);
        QVERIFY(third.isLocked());
    }

    void leftBehindFileDoesNotCount_data() {
        QTest::addColumn<QByteArray>("left");
        QTest::newRow("a killed run's") << QByteArray("2147483646\nParlino\nhost\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a lock file") << QByteArray("\xff\xfe garbage");
    }
    void leftBehindFileDoesNotCount() {
        QFETCH(QByteArray, left);
        QTemporaryDir dir;
        {
            QFile f(dir.filePath("store.lock"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(left);
        }
        const DataFolderLock lock(dir.path());
        QVERIFY(lock.isLocked());
        // The file now names this process alone, so that a refused taker reads it right.
        const DataFolderLock refused(dir.path());
        QVERIFY(!refused.isLocked());
        QCOMPARE(refused.holderPid(), QCoreApplication::applicationPid());
    }
};

QTEST_GUILESS_MAIN(TestDataFolderLock)
#include "tst_datafolderlock.moc"
