#pragma once
// Loader tests that run the download in a child process (so that it can be killed, or measured
// alone) while the loopback server stays in the test process: the child's set-up, and the
// parent's wait for it.
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtMediaFiles.h"
#include "platform/qt/QtPackage.h"
#include "platform/qt/QtScheduler.h"
#include "textbook/LoaderHarness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace LoaderChild {

/// The flag that makes a test executable run as the child.
inline const char* flag = "--download-child";

/// In the child: the real platform services over PARLINO_DATA_DIR and PARLINO_ASSETS_DIR, the
/// store opened, and the loader answering "decideDown" with loadClass(); "loadFinish" ends the
/// event loop with 0, "netDisconnect" with 3.
inline BookDownLoad& setUp(QCoreApplication& app) {
    const QString data = QString::fromLocal8Bit(qgetenv("PARLINO_DATA_DIR"));
    Platform::Services s;
    s.scheduler = std::make_shared<QtScheduler>();
    s.http = std::make_shared<QtHttpClient>();
    s.package = std::make_shared<QtPackage>(QString::fromLocal8Bit(qgetenv("PARLINO_ASSETS_DIR")));
    s.mediaFiles = std::make_shared<QtMediaFiles>(data);
    Platform::install(s);
    Config::openStore(data);
    BookDownLoad& loader = BookDownLoad::getInstance();
    loader.addEventListener(BookDownLoad::DECIDE_DOWN, [&loader](Event&) { loader.loadClass(); });
    loader.addEventListener(BookDownLoad::LOAD_FINISH, [&app](Event&) { app.exit(0); });
    loader.addEventListener(BookDownLoad::NET_DISCONNECT, [&app](Event&) { app.exit(3); });
    return loader;
}

/// In the child, at its end.
inline void tearDown() {
    BookDownLoad::resetForTests();
    Config::closeStore();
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

} // namespace LoaderChild
