#pragma once
#include "platform/HttpClient.h"

class QNetworkAccessManager;

class QtHttpClient : public HttpClient {
public:
    /// A transfer that receives nothing for this long fails as a reset connection would.
    static constexpr int defaultTransferTimeoutMs = 30000;

    explicit QtHttpClient(int transferTimeoutMs = defaultTransferTimeoutMs);
    ~QtHttpClient() override;
    HttpReplyPtr get(const QUrl& url) override;
    HttpReplyPtr post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) override;

private:
    QNetworkAccessManager* m_nam;
    int m_transferTimeoutMs;
};
