/*
 * Runs the start-up steps in a fixed order from the constructor and later posts reports. The
 * descriptor's version becomes part of the store key for the text table, and the first-start wipe
 * sits between reading that table and writing it back. The launch records follow the wipe, so they
 * survive it. Reports share one set of headers, but each is a separate request, held in m_inFlight
 * until its answer or error arrives.
 */
#include "shell/APPData.h"

#include "BuildSettings.h"
#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "platform/Platform.h"
#include "shell/AndroidMethod.h"
#include "shell/CustomAdvertise.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

QString APPData::versionNum;
QString APPData::packgeId;
QString APPData::installTime;
quint32 APPData::loginTime = 0;

APPData& APPData::getInstance() {
    return Singleton<APPData>::get(Token{});
}

bool APPData::exists() {
    return Singleton<APPData>::exists();
}

// The static fields outlive the instance, so dropping the singleton alone would carry their values
// into the next test.
void APPData::resetForTests() {
    Singleton<APPData>::reset();
    versionNum.clear();
    packgeId.clear();
    installTime.clear();
    loginTime = 0;
}

// The order matters: languageKey() needs versionNum from the descriptor, while storeReadLanguage()
// and recordDown() must write after the wipe or their entries would be lost.
APPData::APPData(Token) {
    applyDescriptor();
    initLanguage();
    readPhoneModel();
    const bool firstStart = wipeOnFirstStart();
    storeReadLanguage();
    startSwitches();
    recordDown();
    // What the first start wrote goes into the main file at once: were the log lost, the
    // next start would otherwise find no "newVersion" and empty the store again.
    if (firstStart) Config::per().checkpoint();
}

// When the descriptor cannot be read, both fields keep their values, empty at a fresh start, and
// the language key is then its bare prefix.
void APPData::applyDescriptor() {
    const std::optional<Descriptor> d = readDescriptor(Platform::deviceInfo().appDescriptor());
    if (!d) {
        qWarning() << "APPData: the application descriptor cannot be read";
        return;
    }
    versionNum = d->versionNum;
    packgeId = d->packgeId;
}

std::optional<APPData::Descriptor> APPData::readDescriptor(const QByteArray& documentText) {
    pugi::xml_document doc;
    if (!parseXml(doc, documentText)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    // Elements are read in the namespace the root declares first (default or prefixed).
    QString prefix;
    // The first declaration decides: xmlns:a makes the prefix "a:" and the element looked up
    // "a:versionNumber", while a plain xmlns leaves the prefix empty.
    for (pugi::xml_attribute a = root.first_attribute(); a; a = a.next_attribute()) {
        const QString name = QString::fromUtf8(a.name());
        if (name == QLatin1String("xmlns")) break;
        if (name.startsWith(QLatin1String("xmlns:"))) {
            prefix = name.mid(6) + u':';
            break;
        }
    }
    // A missing element gives an empty text, since pugixml answers for absent nodes; only XML that
    // does not parse makes the whole result empty.
    auto child = [&](const char* local) {
        return QString::fromUtf8(
                   root.child((prefix + QLatin1String(local)).toUtf8().constData()).text().get())
            .trimmed();
    };
    return Descriptor{child("versionNumber"), child("id")};
}

// A stored table for this version comes first; the packaged file is read when there is none or it
// does not parse. If both fail, no table is set here and start-up goes on.
void APPData::initLanguage() {
    Config::xmlAdress = QStringLiteral("XML/");
    Config::localLanguage = QStringLiteral("cn");
    Config::isForeign = !Config::localLanguage.contains(QLatin1String("cn"));
    Store& per = Config::per();
    const QString key = languageKey();
    if (per.hasProperty(key)) {
        bool ok = false;
        const TextTable t =
            TextTable::fromDocument(per.getProperty(key).xmlText().toUtf8(), Config::localLanguage, &ok);
        if (ok) {
            Config::setLanguage(t);
            return;
        }
    }
    const auto file = Platform::package().read(QStringLiteral("language.xml"));
    if (!file) {
        qWarning() << "APPData: language.xml cannot be read";
        return;
    }
    bool ok = false;
    const TextTable t = TextTable::fromDocument(*file, Config::localLanguage, &ok);
    if (!ok) {
        qWarning() << "APPData: language.xml is not well-formed";
        return;
    }
    Config::setLanguage(t);
    // The packaged table reaches the store once its read has completed, which is after the
    // first-start wipe: a table read on the first start is kept.
    m_readLanguage = QString::fromUtf8(*file);
}

// Null means that the table came from the store or could not be read, so there is nothing to
// write. Setting it back to null afterwards makes a second call harmless and frees the text.
void APPData::storeReadLanguage() {
    if (m_readLanguage.isNull()) return;
    Config::per().setProperty(languageKey(), Value::xml(m_readLanguage));
    Config::per().save();
    m_readLanguage = QString();
}

// An empty answer leaves the configured model as it was.
void APPData::readPhoneModel() {
    const QString model = AndroidMethod::getInstance().getPhoneModel();
    if (!model.isEmpty()) Config::_phoneModel = model.toUpper();
}

// The marker is written after clear(), which would otherwise remove it and make the next start
// look like the first again.
bool APPData::wipeOnFirstStart() {
    Store& per = Config::per();
    if (per.getProperty(QStringLiteral("newVersion")).toBool()) return false;
    per.clear();
    per.setProperty(QStringLiteral("newVersion"), true);
    per.save();
    return true;
}

// The store name is set before the instance is requested, so it is already in place if that call
// creates it.
void APPData::startSwitches() {
    CustomAdvertise::appstore = Config::appstore;
    CustomAdvertise::getInstance(Config::getMessageXml());
}

// Numbers are not padded with zeros, so these texts do not sort by time: 2019-10-1 comes before
// 2019-9-1 in text order.
QString APPData::formatInstallTime(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(c.hour())
        .arg(c.minute())
        .arg(c.second());
}

// The install time and "historyVesion" are written only when absent, so they keep the values of
// the first recorded launch. The launch count goes up each time: a stored 4 becomes 5, and zero or
// less starts again at 1.
void APPData::recordDown() {
    Store& per = Config::per();
    if (!per.hasProperty(QStringLiteral("installTime"))) {
        installTime = formatInstallTime(QDateTime::currentDateTime());
        per.setProperty(QStringLiteral("installTime"), installTime);
    } else {
        installTime = per.getProperty(QStringLiteral("installTime")).toText();
    }
    const double stored = per.getProperty(QStringLiteral("loginTime")).toNumber();
    loginTime = stored <= 0 ? 1 : quint32(stored) + 1;
    per.setProperty(QStringLiteral("loginTime"), double(loginTime));
    if (!per.hasProperty(QStringLiteral("historyVesion")))
        per.setProperty(QStringLiteral("historyVesion"), versionNum);
    per.save();
}

// ---- reports ---------------------------------------------------------------------------

QByteArray APPData::reportBody(const QStringList& values) {
    // Skipped values still use up their number: "a", "", "c" gives field_1 and field_3, so the
    // meaning of a position never shifts.
    QJsonObject o;
    for (int i = 0; i < values.size(); ++i)
        if (!values.at(i).isEmpty()) o.insert(QStringLiteral("field_%1").arg(i + 1), values.at(i));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A non-empty environment variable wins over the file. Trimming removes a final line break, which
// must not end up inside the Authorization header.
QByteArray APPData::formCredential() {
    QByteArray c = qgetenv("PARLINO_FORM_CREDENTIAL");
    if (c.isEmpty()) {
        QFile f(Platform::dataDir() + QStringLiteral("/form-credential"));
        if (f.open(QIODevice::ReadOnly)) c = f.readAll();
    }
    return c.trimmed();
}

void APPData::sendMessage(const QString& formId, const QStringList& values, ReportDone done) {
    const QByteArray credential = formCredential();
    if (credential.isEmpty()) { // reports are sent only with a configured credential
        if (done) done(false);
        return;
    }
    if (m_headers.isEmpty()) {
        m_headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        m_headers.append(qMakePair(QByteArray("Authorization"), "Basic " + credential));
    }
    const QByteArray base = qEnvironmentVariableIsSet("PARLINO_FORM_BASE")
                                ? qgetenv("PARLINO_FORM_BASE")
                                : QByteArray(BuildSettings::formBase);
    const QUrl url(QString::fromUtf8(base) + QStringLiteral("/api/v1/forms/") + formId);
    HttpReplyPtr reply = Platform::http().post(url, reportBody(values), m_headers);
    // The callbacks are stored in the reply itself, so capturing it strongly would form a cycle
    // and keep it alive for good.
    std::weak_ptr<HttpReply> weak = reply;
    auto finish = [this, weak, done](bool taken) {
        if (auto r = weak.lock()) m_inFlight.removeOne(r);
        if (done) done(taken);
    };
    reply->onFinished = [finish](const QByteArray& body) {
        QJsonDocument::fromJson(body); // the reply carries nothing the app uses
        finish(true);
    };
    reply->onError = [finish](int, const QString&) { finish(false); };
    // Holds the reply after this function returns, until finish() takes it out of the list.
    m_inFlight.append(reply);
}

// The empty fourth value keeps the phone model at field_5. No callback is passed, so a failed
// report goes unnoticed by the caller.
void APPData::recordFristDown() {
    sendMessage(QString::fromUtf8(BuildSettings::formStartup),
                {packgeId, Config::appstore, versionNum, QString(), Config::_phoneModel});
}

// The two empty places put the version at field_8 and the store name at field_9.
void APPData::sendFeedBack(const QString& name, const QString& mail, const QString& text, ReportDone done) {
    sendMessage(
        QString::fromUtf8(BuildSettings::formFeedback),
        {packgeId, name, mail, text, Config::_phoneModel, QString(), QString(), versionNum, Config::appstore},
        std::move(done));
}

// The trailing empty values add nothing to the body, which holds at most field_1 to field_3.
void APPData::sendQuestion(const QString& name, const QString& mail, const QString& text, ReportDone done) {
    sendMessage(QString::fromUtf8(BuildSettings::formQuestion),
                {name, mail, text, QString(), QString(), QString()}, std::move(done));
}

void APPData::sendTest(const QStringList& values) {
    sendMessage(QString::fromUtf8(BuildSettings::formTest), values);
}
