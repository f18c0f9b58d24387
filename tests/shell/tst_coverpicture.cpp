// Pictures read at the size they cover: the smallest size that covers the rectangle with the
// picture's proportions, or exactly the rectangle once cropped around the middle.
#include "shell/CoverPicture.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

class TestCoverPicture : public QObject {
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
    void croppedAroundTheMiddle();
    void unreadable();

private:
    QTemporaryDir m_dir;
    /// A 640 x 480 picture: red left half, blue right half.
    QString picture(const char* format) {
        const QString path = m_dir.filePath(QStringLiteral("p.") + QString::fromLatin1(format).toLower());
        if (!QFile::exists(path)) {
            QImage img(640, 480, QImage::Format_RGB32);
            QPainter p(&img);
            p.fillRect(0, 0, 320, 480, Qt::red);
            p.fillRect(320, 0, 320, 480, Qt::blue);
            p.end();
            img.save(path, format, 95);
        }
        return path;
    }
};

void TestCoverPicture::sizes_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("cover");
    QTest::addColumn<QSize>("read");
    for (const char* format : {"JPG", "PNG"}) {
        const QString f = QString::fromLatin1(format);
        QTest::addRow("%s half", format) << f << QSize(320, 240) << QSize(320, 240);
        QTest::addRow("%s wide rectangle", format) << f << QSize(400, 100) << QSize(400, 300);
        QTest::addRow("%s tall rectangle", format) << f << QSize(150, 300) << QSize(400, 300);
        QTest::addRow("%s larger than the picture", format) << f << QSize(1280, 480) << QSize(1280, 960);
        QTest::addRow("%s no size: as it is", format) << f << QSize() << QSize(640, 480);
    }
}

void TestCoverPicture::sizes() {
    QFETCH(QString, format);
    QFETCH(QSize, cover);
    QFETCH(QSize, read);
    const QString file = picture(qPrintable(format));
    QCOMPARE(CoverPicture::load(file, cover).size(), read);
    if (!cover.isEmpty()) QCOMPARE(CoverPicture::loadCropped(file, cover).size(), cover);
}

void TestCoverPicture::croppedAroundTheMiddle() {
    // 160 x 240 from the middle of a picture read at 320 x 240: the red half's right quarter
    // and the blue half's left quarter.
    const QImage img = CoverPicture::loadCropped(picture("PNG"), QSize(160, 240));
    QCOMPARE(img.size(), QSize(160, 240));
    QCOMPARE(QColor(img.pixel(10, 120)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(150, 120)), QColor(Qt::blue));
}

void TestCoverPicture::unreadable() {
    QFile junk(m_dir.filePath(QStringLiteral("junk.jpg")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    for (const QString& file : {junk.fileName(), m_dir.filePath(QStringLiteral("missing.png"))}) {
        QVERIFY(CoverPicture::load(file, QSize(100, 100)).isNull());
        QVERIFY(CoverPicture::loadCropped(file, QSize(100, 100)).isNull());
    }
}

QTEST_MAIN(TestCoverPicture)
#include "tst_coverpicture.moc"
