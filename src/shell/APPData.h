#pragma once
// The app singleton: start-up housekeeping (descriptor, UI text table, device model, store
// wipe on first start, remote switches, launch counting) and the reports to the online form
// service.
#include "platform/HttpClient.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class APPData {
    struct Token {};

public:
    explicit APPData(Token);
    static APPData& getInstance();
    static bool exists();
    static void resetForTests();

    static QString versionNum;
    static QString packgeId;
    static QString installTime;
    static quint32 loginTime;

    /// What the application descriptor gives: its `versionNumber` and `id` texts, trimmed.
    struct Descriptor {
        QString versionNum;
        QString packgeId;
    };
    /// Reads an application descriptor; nothing when it is not well-formed XML.
    static std::optional<Descriptor> readDescriptor(const QByteArray& documentText);

    /// Store key of the text table of this version.
    static QString languageKey() { return QStringLiteral("langague") + versionNum; }
    /// Local date and time as the launch bookkeeping writes it: 2019-3-5 9:7:2.
    static QString formatInstallTime(const class QDateTime& t);

    // Reports (JSON posts to the online form service, each its own request). `done`, when
    // given, learns whether the service took the report (a 2xx answer); a report that cannot
    // be sent (no credential) counts as not taken, and `done` learns it inside the call.
    using ReportDone = std::function<void(bool taken)>;
    void recordFristDown();
    void sendFeedBack(const QString& name, const QString& mail, const QString& text, ReportDone done = {});
    void sendQuestion(const QString& name, const QString& mail, const QString& text, ReportDone done = {});
    void sendTest(const QStringList& values);
    void sendMessage(const QString& formId, const QStringList& values, ReportDone done = {});
    /// The JSON body of a report: "field_" + position for every non-empty value.
    static QByteArray reportBody(const QStringList& values);
    /// The report credential (Base64 of user:password for Basic authorisation), from
    /// PARLINO_FORM_CREDENTIAL or the file "form-credential" in private storage; empty: no reports.
    static QByteArray formCredential();
    /// Headers of the shared report request; filled once with the first report.
    const HttpHeaders& reportHeaders() const { return m_headers; }

private:
    void applyDescriptor();
    void initLanguage();
    void readPhoneModel();
    bool wipeOnFirstStart(); ///< true when this was the first start

    void storeReadLanguage();
    void startSwitches();
    void recordDown();

    QString m_readLanguage; // the packaged table, read and not stored yet
    HttpHeaders m_headers;
    QList<HttpReplyPtr> m_inFlight;
};
