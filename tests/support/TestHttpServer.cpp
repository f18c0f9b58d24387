/*
 * Answers HTTP requests from tests with scripted or file-based replies, driven by socket signals
 * in the event loop. Bytes gather in a buffer per connection until a request is complete; it is
 * then logged and passed to answer(), which takes the reply from a matching route or else from
 * serveFile(). The reply's fields then decide how it is sent: late, in part, as a stream or not at
 * all.
 */
#include "support/TestHttpServer.h"

#include "platform/HttpClient.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtTest>

TestHttpServer::TestHttpServer(QObject* parent) : QTcpServer(parent) {}

bool TestHttpServer::start(quint16 port) {
    return listen(QHostAddress::LocalHost, port);
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void TestHttpServer::barrier(int delayMs) {
    Response r;
    r.body = "ok";
    r.delayMs = delayMs;
    route(BARRIER_PATH, r);
    bool done = false;
    HttpReplyPtr reply = Platform::http().get(QUrl(baseUrl() + BARRIER_PATH));
    reply->onFinished = [&](const QByteArray&) { done = true; };
    reply->onError = [&](int, const QString&) { done = true; };
    // Either outcome ends the wait. QTRY_VERIFY keeps the event loop turning, without which this
    // server could not answer a client waiting in the same thread.
    QTRY_VERIFY(done);
}

QList<TestHttpServer::Request> TestHttpServer::requests() const {
    return m_log;
}

QStringList TestHttpServer::requestedPaths() const {
    QStringList out;
    for (const Request& r : m_log)
        out.append(r.path);
    return out;
}

void TestHttpServer::clearRequests() {
    m_log.clear();
}

void TestHttpServer::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(handle);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
        buffer->append(socket->readAll());
        // One read may bring part of a request or several at once, so the loop takes whole ones
        // off the front and leaves the rest for the next readyRead.
        for (;;) {
            const int headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0) return;
            const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
            Request req;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            const QUrl url(QString::fromUtf8(first.value(1)));
            req.path = url.path(QUrl::FullyDecoded);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    req.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
            }
            const int length = req.headers.value("content-length", "0").toInt();
            // The 4 counts the line ends that close the head. With headEnd 40 and a length of 10,
            // nothing is taken until 54 bytes are there.
            if (buffer->size() < headEnd + 4 + length) return;
            req.body = buffer->mid(headEnd + 4, length);
            buffer->remove(0, headEnd + 4 + length);
            // Logged before it is answered, so a test that has its reply finds the request in the
            // log.
            m_log.append(req);
            answer(socket, req);
        }
    });
}

TestHttpServer::Response TestHttpServer::serveFile(const Request& req) const {
    Response r;
    if (m_root.isEmpty()) {
        r.status = 404;
        r.body = "not found";
        return r;
    }
    const QString clean = QDir::cleanPath(req.path);
    if (clean.contains(QLatin1String(".."))) {
        r.status = 403;
        return r;
    }
    QFile f(m_root + clean);
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) {
        r.status = 404;
        r.body = "not found";
        return r;
    }
    r.body = f.readAll();
    return r;
}

void TestHttpServer::answer(QTcpSocket* socket, const Request& req) {
    auto it = m_routes.constFind(req.path);
    Response r = it != m_routes.constEnd() ? (*it)(req) : serveFile(req);

    // The client may leave during a delay and the socket then deletes itself; the guard turns null
    // and the reply is dropped.
    QPointer<QTcpSocket> guard(socket);
    auto send = [guard, r, req]() {
        if (!guard) return;
        QTcpSocket* s = guard.data();
        if (r.hangUp) {
            s->disconnectFromHost();
            return;
        }
        QByteArray body = r.body;
        int status = r.status;
        QByteArray extra;
        static const QRegularExpression rangeRe(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
        const auto m = rangeRe.match(QString::fromLatin1(req.headers.value("range")));
        if (status == 200 && m.hasMatch()) {
            const qint64 size = body.size();
            // For 1000 bytes, "100-199" gives 100 to 199, "900-" gives 900 to 999, and "-50"
            // counts from the end: 950 to 999. An end past the last byte is pulled back to 999.
            qint64 from =
                m.captured(1).isEmpty() ? size - m.captured(2).toLongLong() : m.captured(1).toLongLong();
            qint64 to =
                (m.captured(1).isEmpty() || m.captured(2).isEmpty()) ? size - 1 : m.captured(2).toLongLong();
            from = qBound<qint64>(0, from, size);
            to = qBound<qint64>(from - 1, to, size - 1);
            body = body.mid(from, to - from + 1);
            status = 206;
            extra = "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/' +
                    QByteArray::number(size) + "\r\n";
        }
        const bool streamed = r.streamedSize >= 0 && !r.body.isEmpty();
        const qint64 size = streamed ? r.streamedSize : body.size();
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") + "\r\n";
        head += "Content-Type: " + r.contentType + "\r\n";
        head += "Accept-Ranges: bytes\r\n" + extra;
        for (const auto& [name, value] : r.headers)
            head += name + ": " + value + "\r\n";
        // The announced length may differ from what is sent: a 1000-byte body with truncateAt 300
        // still announces 1000, so the client sees the connection close too early. Without a
        // length (-2), the close marks the end of the body.
        if (r.announcedLength != -2)
            head +=
                "Content-Length: " + QByteArray::number(r.announcedLength >= 0 ? r.announcedLength : size) +
                "\r\n";
        head += "Connection: " +
                QByteArray(r.truncateAt >= 0 || r.announcedLength == -2 ? "close" : "keep-alive") +
                "\r\n\r\n";
        s->write(head);
        // A HEAD reply keeps the length that the same GET would announce, but has no body.
        if (req.method == "HEAD") return;
        if (r.stallAt >= 0) {
            s->write(body.left(r.stallAt));
            return; // and nothing more: the connection stays open until the client leaves
        }
        if (streamed) {
            // Chunks of whole patterns (so every byte is the one streamedByte() gives), a few
            // at a time, refilled as the socket drains.
            const int repeats = qMax(1, (256 * 1024) / int(r.body.size()));
            // A 1000-byte pattern is repeated 262 times, giving chunks of 262,000 bytes; a stream
            // of 1,000,000 bytes is three of them and 214,000 bytes of a fourth.
            const QByteArray chunk = r.body.repeated(repeats);
            // The count is shared because connect() keeps its own copy of feed, and that copy and
            // the direct call must go on from the same place.
            auto sent = std::make_shared<qint64>(0);
            const bool closeAtEnd = r.announcedLength == -2;
            auto feed = [guard, chunk, size, sent, closeAtEnd]() {
                if (!guard || *sent < 0) return;
                while (*sent < size && guard->bytesToWrite() < 4 * chunk.size()) {
                    const qint64 n = qMin<qint64>(chunk.size(), size - *sent);
                    guard->write(chunk.constData(), n);
                    *sent += n;
                }
                // -1 marks the stream as closed, so later bytesWritten signals don't ask for the
                // disconnect again.
                if (*sent == size && closeAtEnd) {
                    *sent = -1;
                    guard->disconnectFromHost(); // after what is still buffered
                }
            };
            QObject::connect(s, &QTcpSocket::bytesWritten, s, feed);
            feed();
            return;
        }
        s->write(r.truncateAt >= 0 ? body.left(r.truncateAt) : body);
        if (r.truncateAt >= 0 || r.announcedLength == -2) {
            s->flush();
            s->disconnectFromHost();
        }
    };
    if (r.delayMs > 0)
        QTimer::singleShot(r.delayMs, socket, send);
    else
        send();
}
