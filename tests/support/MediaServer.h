#pragma once
// A loopback course media server for one test: files written under "/newClass" of a fresh
// folder, or the course's own media folder (the source tree's media/), served by a
// TestHttpServer, with PARLINO_MEDIA_BASE pointed at it while it lives.
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

struct MediaServer {
    QTemporaryDir root;
    TestHttpServer http;

    /// Starts serving and sets PARLINO_MEDIA_BASE; false when the server cannot listen.
    bool start() { return startAt(root.path()); }
    /// Serves the course's own media instead of the fresh folder.
    bool startOnCourseMedia() { return startAt(qEnvironmentVariable("PARLINO_SOURCE_DIR") + "/media"); }
    bool startAt(const QString& folder) {
        http.setRoot(folder);
        if (!http.start()) return false;
        qputenv("PARLINO_MEDIA_BASE", (http.baseUrl() + "/newClass/").toUtf8());
        return true;
    }
    ~MediaServer() { qunsetenv("PARLINO_MEDIA_BASE"); }

    /// Serves bytes at "/newClass" + path (a path beginning with "/"); false when it cannot be
    /// written.
    bool serve(const QString& path, const QByteArray& bytes) {
        const QString file = root.path() + QStringLiteral("/newClass") + path;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
};
