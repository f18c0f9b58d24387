#include "platform/qt/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <utility>

namespace {

constexpr qint64 readBufferBytes = 1 << 20;

int statusOf(const QNetworkReply* r) {
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

class QtHttpReply : public HttpReply {
public:
    QtHttpReply(QNetworkReply* reply, bool followsSameOrigin)
        : m_reply(reply), m_origin(reply->url()), m_followsSameOrigin(followsSameOrigin) {}
    ~QtHttpReply() override { abort(); }

    void abort() override {
        m_aborted = true;
        release();
    }

    // Every handler holds the reply (`me`) for its whole run: a callback may drop the last
    // other reference or abort, and m_aborted tells what follows that it must stop.
    void attach(const std::weak_ptr<HttpReply>& self) {
        QNetworkReply* r = m_reply;
        auto mine = [self, r]() {
            auto me = std::static_pointer_cast<QtHttpReply>(self.lock());
            return me && me->m_reply == r ? me : nullptr;
        };
        QObject::connect(r, &QNetworkReply::downloadProgress, r, [mine](qint64 got, qint64 total) {
            if (auto me = mine())
                if (me->onProgress) me->onProgress(got, total);
        });
        QObject::connect(r, &QNetworkReply::readyRead, r, [mine]() {
            if (auto me = mine()) me->readAvailable();
        });
        QObject::connect(r, &QNetworkReply::redirected, r, [mine](const QUrl& target) {
            if (auto me = mine()) me->redirected(target);
        });
        QObject::connect(r, &QNetworkReply::finished, r, [mine]() {
            if (auto me = mine()) me->finished();
        });
    }

private:
    /// Detaches from the network reply and lets it go; nothing it does later is heard.
    QNetworkReply* release() {
        QNetworkReply* r = m_reply;
        if (!r) return nullptr;
        m_reply = nullptr;
        r->disconnect();
        if (r->isRunning()) r->abort();
        r->deleteLater();
        return r;
    }

    void fail(int status, const QString& message) {
        release();
        if (onError) onError(status, message);
    }

    void redirected(const QUrl& target) {
        const QUrl next = m_reply->url().resolved(target);
        if (m_followsSameOrigin && HttpClient::sameOrigin(m_origin, next)) {
            emit m_reply->redirectAllowed();
            return;
        }
        fail(statusOf(m_reply), QStringLiteral("redirect to another origin not followed"));
    }

    /// onHead, once. False when the callback cancelled the reply.
    bool announceHead(const QNetworkReply* r) {
        if (!m_headSent) {
            m_headSent = true;
            HttpHead head;
            head.status = statusOf(r);
            head.contentType = r->rawHeader("Content-Type");
            const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
            head.length = length.isValid() ? length.toLongLong() : -1;
            if (onHead) onHead(head);
        }
        return !m_aborted;
    }

    /// Takes what has arrived from the network reply, so that its bounded buffer never holds
    /// the transfer back: onData gets it, or it is kept for onFinished; an error answer's body
    /// is dropped. False when a callback cancelled the reply.
    bool drain(QNetworkReply* r) {
        const QByteArray piece = r->readAll();
        if (piece.isEmpty() || !isSuccess(statusOf(r))) return true;
        m_received += piece.size();
        if (!onData) {
            m_body += piece;
            return true;
        }
        if (!announceHead(r)) return false;
        onData(piece);
        return !m_aborted;
    }

    void readAvailable() { drain(m_reply); }

    void finished() {
        QNetworkReply* r = m_reply;
        m_reply = nullptr;
        r->disconnect();
        r->deleteLater();
        const int status = statusOf(r);
        if (r->error() != QNetworkReply::NoError && status == 0) {
            if (onError) onError(0, r->errorString());
            return;
        }
        if (!isSuccess(status)) {
            if (onError) onError(status, QStringLiteral("HTTP status %1").arg(status));
            return;
        }
        if (!drain(r)) return;
        const QVariant announced = r->header(QNetworkRequest::ContentLengthHeader);
        if (r->error() != QNetworkReply::NoError ||
            (announced.isValid() && m_received < announced.toLongLong())) {
            if (onError) onError(status, QStringLiteral("incomplete body"));
            return;
        }
        if (!announceHead(r)) return;
        if (onFinished) onFinished(onData ? QByteArray() : std::exchange(m_body, QByteArray()));
    }

    QNetworkReply* m_reply;
    const QUrl m_origin;
    const bool m_followsSameOrigin;
    bool m_aborted = false;
    bool m_headSent = false;
    qint64 m_received = 0;
    QByteArray m_body; // the body so far, when it is not streamed
};

HttpReplyPtr wrap(QNetworkReply* r, bool followsSameOrigin) {
    auto reply = std::make_shared<QtHttpReply>(r, followsSameOrigin);
    reply->attach(reply);
    return reply;
}

} // namespace

QtHttpClient::QtHttpClient(int transferTimeoutMs)
    : m_nam(new QNetworkAccessManager), m_transferTimeoutMs(transferTimeoutMs) {
    // Each redirect is vetted by the reply (see redirected()).
    m_nam->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

QtHttpClient::~QtHttpClient() {
    delete m_nam;
}

HttpReplyPtr QtHttpClient::get(const QUrl& url) {
    QNetworkRequest req(url);
    req.setTransferTimeout(m_transferTimeoutMs);
    QNetworkReply* r = m_nam->get(req);
    // The reply is read at every notice (drain()), and the transfer waits while this much is
    // unread: a streamed body never piles up in memory when it arrives faster than it is
    // written.
    r->setReadBufferSize(readBufferBytes);
    return wrap(r, true);
}

HttpReplyPtr QtHttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) {
    QNetworkRequest req(url);
    req.setTransferTimeout(m_transferTimeoutMs);
    // A redirect comes back as the reply itself (a 3xx status, so an error): the headers,
    // which may carry a credential, go to the address they were given for and nowhere else.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& h : headers)
        req.setRawHeader(h.first, h.second);
    return wrap(m_nam->post(req, body), false);
}
