#pragma once
// Web requests. A reply reports progress, then either finished (a 2xx status with the whole
// body announced by Content-Length) or error (no connection, a non-2xx status, a body shorter
// than announced). Dropping or aborting a reply cancels it; no callback comes after that.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class HttpReply {
public:
    virtual ~HttpReply() = default;
    std::function<void(qint64 received, qint64 total)> onProgress; // total is -1 when unknown
    std::function<void(const QByteArray& body)> onFinished;
    std::function<void(int status, const QString& message)> onError; // status 0: no HTTP answer
    virtual void abort() = 0;
};
using HttpReplyPtr = std::shared_ptr<HttpReply>;
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReplyPtr get(const QUrl& url) = 0;
    virtual HttpReplyPtr post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) = 0;
};
