#pragma once
// Web requests. A reply reports progress, then either finished (a 2xx status with the whole
// body announced by Content-Length) or error (no connection, a non-2xx status, a body shorter
// than announced, a transfer that received nothing for the client's time-out, a redirect it
// does not follow). Dropping or aborting a reply cancels it; no callback comes after that.
//
// Redirects: a GET follows a redirect only while it stays on the origin (scheme, host and
// port) the request was sent to; a POST follows none, so the headers given with it (a
// credential) never travel to another address.
//
// Streaming: a reply whose onData is set before its body arrives hands the body over piece by
// piece as it arrives and keeps none of it (onFinished then gets an empty body). onHead comes
// once before the first piece, with the final answer's status, Content-Type and announced
// length. Both are called only for a 2xx answer.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

struct HttpHead {
    int status = 0;
    QByteArray contentType; // as the server declared it, "" when none
    qint64 length = -1;     // Content-Length, -1 when none was announced
};

class HttpReply {
public:
    virtual ~HttpReply() = default;
    std::function<void(qint64 received, qint64 total)> onProgress; // total is -1 when unknown
    std::function<void(const QByteArray& body)> onFinished;
    std::function<void(int status, const QString& message)> onError; // status 0: no HTTP answer
    std::function<void(const HttpHead& head)> onHead;
    std::function<void(const QByteArray& piece)> onData;
    virtual void abort() = 0;
};
using HttpReplyPtr = std::shared_ptr<HttpReply>;
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReplyPtr get(const QUrl& url) = 0;
    virtual HttpReplyPtr post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) = 0;
    /// True when b lies on the origin of a: same scheme, host and port.
    static bool sameOrigin(const QUrl& a, const QUrl& b);
};
