#include "shell/CustomAdvertise.h"

#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/TextTable.h"
#include "core/Value.h"
#include "platform/Platform.h"

#include <QUrl>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {
// The remembered address; nullopt until some caller has given one.
std::optional<QString>& rememberedAddress() {
    static std::optional<QString> a;
    return a;
}

// A text read as a number the way the switch file's writers expect: blanks around it are
// ignored, an empty text is 0, "0x" introduces a hexadecimal whole number, anything else
// that is not a decimal number is NaN.
double textToNumber(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qulonglong v = t.mid(2).toULongLong(&ok, 16);
        return ok ? double(v) : std::nan("");
    }
    const double v = t.toDouble(&ok);
    return ok ? v : std::nan("");
}

// A number as an unsigned 32-bit whole number: NaN and infinities give 0, the fraction is
// dropped and the rest taken modulo 2^32 (so negative values wrap).
quint32 toUint32(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double two32 = 4294967296.0;
    double m = std::fmod(std::trunc(v), two32);
    if (m < 0) m += two32;
    return quint32(m);
}

QString attr(const pugi::xml_node& element, const QString& name) {
    if (!element || name.isEmpty()) return {};
    return QString::fromUtf8(element.attribute(name.toUtf8().constData()).value());
}
} // namespace

CustomAdvertise::CustomAdvertise(Token) {}

CustomAdvertise::~CustomAdvertise() {
    if (m_reply) {
        HttpReplyPtr r = std::move(m_reply);
        r->onFinished = nullptr;
        r->onError = nullptr;
        r->abort();
    }
}

CustomAdvertise& CustomAdvertise::getInstance(std::optional<QString> address, const QString&, const QString&,
                                              const QString&) {
    if (address) rememberedAddress() = *address;
    if (!Singleton<CustomAdvertise>::exists()) {
        if (!rememberedAddress()) throw std::runtime_error(MISSING_ADDRESS);
        Singleton<CustomAdvertise>::get(Token{}).startFetch();
    }
    return Singleton<CustomAdvertise>::get(Token{});
}

bool CustomAdvertise::exists() {
    return Singleton<CustomAdvertise>::exists();
}

QString CustomAdvertise::address() {
    return rememberedAddress().value_or(QString());
}

// The remembered address and the flags are class-wide: they are forgotten with the app-wide
// state also when no holder was made.
const bool CustomAdvertise::s_switchesRegistered =
    Singletons::addClassState(&CustomAdvertise::forgetSwitches);

void CustomAdvertise::resetForTests() {
    Singleton<CustomAdvertise>::reset();
    forgetSwitches();
}

void CustomAdvertise::forgetSwitches() {
    rememberedAddress().reset();
    s_showWeb = true;
    s_isUpdate = false;
    s_isShowPrivate = false;
    htmlVideo = true;
    isOpenEstimate = true;
    isMustUpdate = false;
    updateUrl.clear();
    isCanNet = true;
    appstore.clear();
    events().removeAllListeners();
}

EventDispatcher& CustomAdvertise::events() {
    static EventDispatcher dispatcher;
    return dispatcher;
}

void CustomAdvertise::setShowWeb(bool on) {
    if (s_showWeb == on) return;
    s_showWeb = on;
    events().dispatchEvent(SHOW_WEB_CHANGE);
}

void CustomAdvertise::setIsUpdate(bool on) {
    if (s_isUpdate == on) return;
    s_isUpdate = on;
    events().dispatchEvent(IS_UPDATE_CHANGE);
}

void CustomAdvertise::setIsShowPrivate(bool on) {
    if (s_isShowPrivate == on) return;
    s_isShowPrivate = on;
    events().dispatchEvent(IS_SHOW_PRIVATE_CHANGE);
}

// ---- fetch and apply ---------------------------------------------------------------------

void CustomAdvertise::startFetch() {
    const QString a = address();
    if (a.isEmpty()) return;
    m_reply = Platform::http().get(QUrl(a));
    m_reply->onFinished = [this](const QByteArray& body) {
        HttpReplyPtr done = std::move(m_reply); // dropped once this handler returns
        onReply(body);
    };
    m_reply->onError = [this](int, const QString&) {
        HttpReplyPtr done = std::move(m_reply);
        applyStored();
    };
}

void CustomAdvertise::onReply(const QByteArray& body) {
    const std::optional<Switches> switches = readSwitches(body, appstore);
    if (!switches || !switches->hasNews) {
        applyStored(); // a bad reply never replaces the stored copy
        return;
    }
    const QString text = QString::fromUtf8(body);
    Store& per = Config::per();
    per.setProperty(SEND_XML_KEY, Value::xml(text));
    per.save();
    m_document = text;
    analyseXml(*switches);
}

void CustomAdvertise::applyStored() {
    const Value stored = Config::per().getProperty(SEND_XML_KEY);
    if (!stored.isXml()) return;
    const std::optional<Switches> switches = readSwitches(stored.xmlText().toUtf8(), appstore);
    if (!switches) return;
    m_document = stored.xmlText();
    analyseXml(*switches);
}

bool CustomAdvertise::switchOn(const pugi::xml_node& element, const QString& attribute) {
    return toUint32(textToNumber(attr(element, attribute))) != 0;
}

std::optional<CustomAdvertise::Switches> CustomAdvertise::readSwitches(const QByteArray& document,
                                                                       const QString& store) {
    pugi::xml_document doc;
    // Outside input: parseXml loads no DTD or external entity and refuses a DOCTYPE.
    if (!parseXml(doc, document)) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    Switches s;
    pugi::xml_node lastNews;
    for (pugi::xml_node n = root.child("news"); n; n = n.next_sibling("news"))
        lastNews = n;
    s.hasNews = bool(lastNews);
    s.noShowWeb = switchOn(root.child("noShowWeb"), store);
    s.htmlVideo = switchOn(lastNews, QStringLiteral("htmlVideo"));
    s.noEstimate = switchOn(root.child("noEstimate"), store);
    if (const pugi::xml_node update = root.child("update")) {
        s.mustUpdate = switchOn(update, QStringLiteral("mustUpdate"));
        s.update = switchOn(update, store);
        s.updateUrl = attr(update, store + QStringLiteral("Url"));
    }
    s.isShowPrivate = switchOn(root.child("isShowPrivate"), store);
    return s;
}

void CustomAdvertise::analyseXml(const Switches& s) {
    if (m_applied) return; // at most one document per run
    m_applied = true;
    if (s.noShowWeb) setShowWeb(false);
    if (!s.htmlVideo) htmlVideo = false;
    if (s.noEstimate) isOpenEstimate = false;
    if (s.updateUrl) {
        if (s.mustUpdate) isMustUpdate = true;
        if (s.update) setIsUpdate(true);
        updateUrl = *s.updateUrl;
    }
    if (s.isShowPrivate) setIsShowPrivate(true);
}

// ---- announcements and hooks ----------------------------------------------------------------

void CustomAdvertise::sendChangeEvent() {
    dispatchEvent(XML_HAS_CHANGE);
}

void CustomAdvertise::sendMessageChange() {
    dispatchEvent(MESSAGE_CHANGE);
}

void CustomAdvertise::setAdPosition(const QString&) {}

void CustomAdvertise::directShowScreenAd() {}

bool CustomAdvertise::showScreenAd() {
    return false;
}

void CustomAdvertise::handhideAllAd() {}

void CustomAdvertise::showPendingRewardedVideo() {}

bool CustomAdvertise::isHasGetReword() {
    return false;
}
