#include "platform/qt/QtHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {
class QtHttpReply : public HttpReply {
public:
    explicit QtHttpReply(QNetworkReply* reply) : m_reply(reply) {}
    ~QtHttpReply() override { abort(); }

    void abort() override {
        if (!m_reply) return;
        QNetworkReply* r = m_reply;
        m_reply = nullptr;
        r->disconnect();
        r->abort();
        r->deleteLater();
    }

    void attach(const std::weak_ptr<HttpReply>& self) {
        QNetworkReply* r = m_reply;
        QObject::connect(r, &QNetworkReply::downloadProgress, r, [self](qint64 got, qint64 total) {
            if (auto me = self.lock())
                if (me->onProgress) me->onProgress(got, total);
        });
        QObject::connect(r, &QNetworkReply::finished, r, [self, r]() {
            auto me = std::static_pointer_cast<QtHttpReply>(self.lock());
            if (!me || me->m_reply != r) return;
            me->m_reply = nullptr;
            r->deleteLater();
            const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (r->error() != QNetworkReply::NoError && status == 0) {
                if (me->onError) me->onError(0, r->errorString());
                return;
            }
            if (status < 200 || status > 299) {
                if (me->onError) me->onError(status, QStringLiteral("HTTP status %1").arg(status));
                return;
            }
            const QByteArray body = r->readAll();
            const QVariant announced = r->header(QNetworkRequest::ContentLengthHeader);
            if (r->error() != QNetworkReply::NoError ||
                (announced.isValid() && body.size() < announced.toLongLong())) {
                if (me->onError) me->onError(status, QStringLiteral("incomplete body"));
                return;
            }
            if (me->onFinished) me->onFinished(body);
        });
    }

private:
    QNetworkReply* m_reply;
};

HttpReplyPtr wrap(QNetworkReply* r) {
    auto reply = std::make_shared<QtHttpReply>(r);
    reply->attach(reply);
    return reply;
}
} // namespace

QtHttpClient::QtHttpClient() : m_nam(new QNetworkAccessManager) {
    m_nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttpClient::~QtHttpClient() {
    delete m_nam;
}

HttpReplyPtr QtHttpClient::get(const QUrl& url) {
    QNetworkRequest req(url);
    return wrap(m_nam->get(req));
}

HttpReplyPtr QtHttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) {
    QNetworkRequest req(url);
    for (const auto& h : headers)
        req.setRawHeader(h.first, h.second);
    return wrap(m_nam->post(req, body));
}
