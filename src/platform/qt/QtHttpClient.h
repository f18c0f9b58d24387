#pragma once
#include "platform/HttpClient.h"

class QNetworkAccessManager;

class QtHttpClient : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;
    HttpReplyPtr get(const QUrl& url) override;
    HttpReplyPtr post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) override;

private:
    QNetworkAccessManager* m_nam;
};
