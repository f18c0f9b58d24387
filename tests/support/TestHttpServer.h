#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: serves a folder (with range requests) and
// scripted routes, and can misbehave on purpose (status, truncated body, delay, hang-up, a
// stall in the middle of a body), redirect, and stream a large generated body.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class TestHttpServer : public QTcpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        qint64 announcedLength = -1; // Content-Length to send; -1: the body's size; -2: none
        int truncateAt = -1;         // send only this many body bytes, then close
        int delayMs = 0;             // wait before answering
        bool hangUp = false;         // close without answering
        QList<QPair<QByteArray, QByteArray>> headers = {}; // further header lines, e.g. "Location"
        int stallAt = -1;         // send the head and this many body bytes, then nothing while the
                                  // connection stays open
        qint64 streamedSize = -1; // when >= 0: the body is `body` repeated and cut to this many
                                  // bytes, written as the client takes it (never held whole)
    };
    /// The byte at an offset of a streamed body made from pattern.
    static char streamedByte(const QByteArray& pattern, qint64 offset) {
        return pattern.at(int(offset % pattern.size()));
    }
    struct Request {
        QByteArray method;
        QString path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        QByteArray body;
    };
    using Route = std::function<Response(const Request&)>;

    explicit TestHttpServer(QObject* parent = nullptr);
    /// Listens on 127.0.0.1 at a free port (or the given one). False when it cannot.
    bool start(quint16 port = 0);
    QString baseUrl() const; // "http://127.0.0.1:PORT"

    /// Serves files of a folder for GET requests whose path has no route.
    void setRoot(const QString& folder) { m_root = folder; }
    /// A route for an exact path (without query); replaces an earlier one.
    void route(const QString& path, Route handler) { m_routes.insert(path, std::move(handler)); }
    void route(const QString& path, const Response& fixed) {
        m_routes.insert(path, [fixed](const Request&) { return fixed; });
    }
    void clearRoutes() { m_routes.clear(); }

    QList<Request> requests() const;
    QStringList requestedPaths() const;
    void clearRequests();

    /// The path barrier() asks for.
    static inline const QString BARRIER_PATH = QStringLiteral("/barrier");
    /// Returns once a request over the platform's http client that this server answers after
    /// delayMs has completed: whatever the server sent before it has reached the client by
    /// then. A failed wait fails the running test.
    void barrier(int delayMs);

protected:
    void incomingConnection(qintptr handle) override;

private:
    void answer(class QTcpSocket* socket, const Request& req);
    Response serveFile(const Request& req) const;

    QString m_root;
    QHash<QString, Route> m_routes;
    QList<Request> m_log;
};
