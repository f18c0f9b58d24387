#pragma once
// Loader tests that run the download in a child process (so that it can be killed, or measured
// alone) while the loopback server stays in the test process: the child's set-up, and the
// parent's wait for it.
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtPackage.h"
#include "platform/qt/QtScheduler.h"
#include "support/TestHttpServer.h"
#include "textbook/LessonCache.h"
#include "textbook/LoaderHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <sqlite3.h>

namespace LoaderChild {

/// The flag that makes a test executable run as the child.
inline const char* flag = "--download-child";

/// In the child: the real platform services over PARLINO_DATA_DIR and PARLINO_ASSETS_DIR, the
/// store opened, and the loader answering "decideDown" with loadClass(); "loadFinish" ends the
/// event loop with 0, "netDisconnect" with 3.
template <class Loader = BookDownLoad> Loader& setUp(QCoreApplication& app) {
    const QString data = QString::fromLocal8Bit(qgetenv("PARLINO_DATA_DIR"));
    Platform::Services s;
    s.scheduler = std::make_shared<QtScheduler>();
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>(QString::fromLocal8Bit(qgetenv("PARLINO_ASSETS_DIR")));
    s.mediaFiles = std::make_shared<QtMediaFiles>(data);
    Platform::install(s);
    Config::openStore(data);
    Loader& loader = Loader::getInstance();
    loader.addEventListener(DownLoadCore::DECIDE_DOWN, [&loader](Event&) { loader.loadClass(); });
    loader.addEventListener(DownLoadCore::LOAD_FINISH, [&app](Event&) { app.exit(0); });
    loader.addEventListener(DownLoadCore::NET_DISCONNECT, [&app](Event&) { app.exit(3); });
    return loader;
}

/// In the child, at its end.
template <class Loader = BookDownLoad> void tearDown() {
    Loader::resetForTests();
    Config::closeStore();
}

/// The child's whole run: the set-up, start(loader) once the event loop turns, the loop until
/// the download ends, the tear-down; returns the loop's exit code (0 on "loadFinish", 3 on
/// "netDisconnect").
template <class Loader = BookDownLoad>
int runChild(QCoreApplication& app, const std::function<void(Loader&)>& start) {
    Loader& loader = setUp<Loader>(app);
    QTimer::singleShot(0, &app, [&]() { start(loader); });
    const int code = app.exec();
    tearDown<Loader>();
    return code;
}

/// In the parent: starts this executable as the child with the given environment.
inline bool start(QProcess& p, const QProcessEnvironment& env) {
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag)});
    return p.waitForStarted(5000);
}

/// In the parent: runs the event loop (the server lives on it) until the process ends or ms
/// pass; true when it has ended.
inline bool runUntilFinished(QProcess& p, int ms) {
    if (p.state() == QProcess::NotRunning) return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    return p.state() == QProcess::NotRunning;
}

/// Writes a lesson file (its folders made); false when it cannot be written.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// Serves each body at prefix + its path, each after 140 to 170 ms: a lesson of 40 files or
/// more outlasts the kill windows of killRounds() together, so every round is cut short
/// however fast the machine starts the child.
inline void serveSlowly(TestHttpServer& server, const QString& prefix,
                        const QHash<QString, QByteArray>& bodies) {
    int n = 0;
    for (auto it = bodies.constBegin(); it != bodies.constEnd(); ++it) {
        TestHttpServer::Response r;
        r.body = it.value();
        r.delayMs = 140 + (n++ % 4) * 10;
        server.route(prefix + it.key(), r);
    }
}

/// The environment of a child that downloads into dataDir from the package in assetsDir, with
/// the media base below serverBase.
inline QProcessEnvironment childEnvironment(const QString& dataDir, const QString& assetsDir,
                                            const QString& serverBase) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PARLINO_DATA_DIR", dataDir);
    env.insert("PARLINO_ASSETS_DIR", assetsDir);
    env.insert("PARLINO_MEDIA_BASE", serverBase + "/newClass/");
    return env;
}

/// What killRounds() saw.
struct Rounds {
    int killed = 0;
    int finishedEarly = 0; // children that ended on their own (with code 0) before their kill
    bool ok = true;        // false: a child did not start, did not die, or failed
};

/// In the parent: starts the child `rounds` times and kills it with SIGKILL after 100 to 400 ms
/// unless it has ended by then.
inline Rounds killRounds(const QProcessEnvironment& env, int rounds) {
    Rounds r;
    for (int round = 0; round < rounds && r.ok; ++round) {
        QProcess child;
        if (!start(child, env)) {
            r.ok = false;
            break;
        }
        runUntilFinished(child, int(QRandomGenerator::global()->bounded(100, 400)));
        if (child.state() != QProcess::NotRunning) {
            child.kill(); // SIGKILL
            r.ok = runUntilFinished(child, 5000);
            ++r.killed;
        } else {
            r.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
            ++r.finishedEarly;
        }
    }
    return r;
}

/// The answer of SQLite's integrity check of a store file ("ok" when it is intact).
inline QString integrityOf(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    QString out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

/// What killAndFinish() saw.
struct KillRun {
    Rounds rounds;
    int doneBeforeLastRun = 0; // the lesson's finished files when the last child started
};

/// In the parent: killRounds(), of which at least minKills must land and leave part of the
/// lesson stored under lessonKey done, then a last child that runs to its end (code 0), and the
/// store file intact. Leaves the store open on dataDir for the caller's checks of the lesson.
/// A failed check fails the running test: the caller stops on QTest::currentTestFailed().
inline void killAndFinish(const QProcessEnvironment& env, const QString& dataDir, const QString& lessonKey,
                          int rounds, int minKills, KillRun& run) {
    run.rounds = killRounds(env, rounds);
    QVERIFY(run.rounds.ok);
    const int killed = run.rounds.killed;
    QVERIFY2(killed >= minKills, qPrintable(QStringLiteral("only %1 kills landed").arg(killed)));
    Config::openStore(dataDir);
    run.doneBeforeLastRun = stored(lessonKey, LessonCache::haveDownLoadNum).toInt();
    Config::closeStore();
    QVERIFY(run.doneBeforeLastRun > 0); // the kills cut into the download, not only its start

    QProcess last;
    QVERIFY(start(last, env));
    QVERIFY(runUntilFinished(last, 30000));
    QCOMPARE(last.exitStatus(), QProcess::NormalExit);
    QCOMPARE(last.exitCode(), 0);

    QCOMPARE(integrityOf(dataDir + "/store.sqlite"), QStringLiteral("ok"));
    Config::openStore(dataDir);
}

/// Checks that the media folder under dataDir holds no file but the expected ones (paths
/// relative to dataDir): no half-written or temporary files were left.
inline void checkOnlyFiles(const QString& dataDir, const QSet<QString>& expected) {
    QDirIterator it(dataDir + "/OrlinBrellyFrench", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(dataDir).relativeFilePath(it.next());
        QVERIFY2(expected.contains(rel), qPrintable(rel));
    }
}

/// Logs what the kills did to a download of `files` files.
inline void logRun(const KillRun& run, int files) {
    qInfo("kills: %d, runs that finished before their kill: %d, files done before the last run: %d of %d",
          run.rounds.killed, run.rounds.finishedEarly, run.doneBeforeLastRun, files);
}

} // namespace LoaderChild
