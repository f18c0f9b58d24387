/*
 * Runs a Python script as a child process and reads back the records it writes. start() asks for
 * port 0 and learns the real port from a file the script leaves, so base is usable only after
 * start() returned true. records() reads the posts file afresh at each call and gives an empty
 * list while there is none.
 */
#pragma once
// The loopback form service (tools/form-service), started for one test with a credential: the
// form posts and the lesson resolver's requests it took, one JSON record each.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct FormService {
    static inline const QByteArray testCredential = "dGVzdDpzZWNyZXQ="; // test:secret

    QTemporaryDir dir;
    QProcess process;
    QString base;
    bool start() {
        QFile c(dir.filePath("credential"));
        if (!c.open(QIODevice::WriteOnly)) return false;
        c.write(testCredential + "\n");
        c.close();
        // A port file left by an earlier start would end the wait below at once and give the old
        // port.
        QFile::remove(dir.filePath("port"));
        const QString script =
            qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/tools/form-service/form_service.py";
        process.start("python3", {script, "--port", "0", "--credential-file", dir.filePath("credential"),
                                  "--out", posts(), "--port-file", dir.filePath("port")});
        if (!process.waitForStarted(5000)) return false;
        QFile port(dir.filePath("port"));
        for (int i = 0; i < 100 && !port.exists(); ++i)
            QTest::qWait(50);
        // The file can exist before its number is written, so the content gets a moment more.
        QTest::qWait(50);
        if (!port.open(QIODevice::ReadOnly)) return false;
        base = "http://127.0.0.1:" + QString::fromLatin1(port.readAll().trimmed());
        return true;
    }
    void stop() {
        process.kill();
        process.waitForFinished(3000);
    }
    // Runs before the members go, so the process has been told to end before its folder is
    // removed.
    ~FormService() { stop(); }
    QString posts() const { return dir.filePath("posts.jsonl"); }
    QList<QJsonObject> records() const {
        QList<QJsonObject> out;
        QFile f(posts());
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) out << QJsonDocument::fromJson(line).object();
        return out;
    }
};
