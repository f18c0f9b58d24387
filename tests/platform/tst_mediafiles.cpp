// Private storage for downloaded media: a file is either absent or complete under its final
// name, and a folder that went away between two files is made again.
#include "platform/qt/QtMediaFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

/// Every file below a folder, hidden ones too, relative to it.
QStringList filesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(root).relativeFilePath(it.next()));
    out.sort();
    return out;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestMediaFiles : public QObject {
    Q_OBJECT

private slots:
    // A writer shows nothing under the final name until it commits; one dropped before that
    // leaves nothing at all, and a commit replaces an older file whole.
    void writerPutsFilesInPlaceWhole_data() {
        QTest::addColumn<bool>("older");  // a complete file lies there already
        QTest::addColumn<bool>("commit"); // false: the writer is dropped half-way
        QTest::newRow("new file") << false << true;
        QTest::newRow("new file dropped") << false << false;
        QTest::newRow("replaced") << true << true;
        QTest::newRow("replacement dropped") << true << false;
    }
    void writerPutsFilesInPlaceWhole() {
        QFETCH(bool, older);
        QFETCH(bool, commit);
        QTemporaryDir root;
        QtMediaFiles files(root.path());
        const QString rel = QStringLiteral("OrlinBrellyFrench/10/slideShow/sound/a.mp3");
        const QString placed = root.path() + u'/' + rel;
        if (older) QVERIFY(files.write(rel, "old bytes"));
        {
            std::unique_ptr<MediaFileWriter> writer = files.beginWrite(rel);
            QVERIFY(writer);
            QVERIFY(writer->append("new "));
            QCOMPARE(contentOf(placed), older ? QByteArray("old bytes") : QByteArray());
            QVERIFY(writer->append("bytes"));
            if (commit) QVERIFY(writer->commit());
        }
        const QByteArray expected = commit  ? QByteArray("new bytes")
                                    : older ? QByteArray("old bytes")
                                            : QByteArray();
        QCOMPARE(contentOf(placed), expected);
        QCOMPARE(filesBelow(root.path()), expected.isEmpty() ? QStringList() : QStringList{rel});
    }

    // Files go one after another into the same folder; when the media tree was removed between
    // two files, it is made again for the next.
    void folderGoneBetweenFilesIsMadeAgain() {
        QTemporaryDir root;
        QtMediaFiles files(root.path());
        const QString folder = QStringLiteral("OrlinBrellyFrench/10/slideShow/sound/");
        QVERIFY(files.write(folder + "a.mp3", "a"));
        QVERIFY(QDir(root.path() + "/OrlinBrellyFrench").removeRecursively());
        QVERIFY(files.write(folder + "b.mp3", "b"));
        std::unique_ptr<MediaFileWriter> writer = files.beginWrite(folder + "c.mp3");
        QVERIFY(writer && writer->append("c") && writer->commit());
        QCOMPARE(filesBelow(root.path()), (QStringList{folder + "b.mp3", folder + "c.mp3"}));
        QCOMPARE(contentOf(root.path() + u'/' + folder + "b.mp3"), QByteArray("b"));
    }
};

QTEST_GUILESS_MAIN(TestMediaFiles)
#include "tst_mediafiles.moc"
