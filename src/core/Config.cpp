#include "core/Config.h"

#include "BuildSettings.h"
#include "core/Store.h"
#include "platform/Platform.h"

#include <QDir>
#include <memory>

namespace {
double s_screenHeight = 0;
double s_screenWidth = 0;
double s_pictureWidth = 0;
double s_pictureHeight = 0;
QString s_isPhonType;
QString s_appType;
double s_nScreenWidth = -1;
double s_nScreenHeight = -1;
TextTable s_language;
bool s_hasLanguage = false;
std::unique_ptr<Store> s_store;
ArrayPtr s_ac1;
ArrayPtr s_likeAc;
// The private model code that picks the desktop preset; "x" in this build.
const QString kModelCode = QStringLiteral("x");
} // namespace

QString Config::xmlAdress = QStringLiteral("XML/");
QString Config::localLanguage;
bool Config::isForeign = false;
QString Config::_phoneModel = QStringLiteral("phone");
bool Config::isAppEstimate = false;
bool Config::isPSingle = false;
ArrayPtr Config::dataAc;
bool Config::isReplay = false;
bool Config::canShowScreen = false;
bool Config::isLoopAll = false;
bool Config::isLoopLocal = false;
QString Config::localClassStr;
QString Config::red5Server;

bool Config::isWindowsHost() {
    return Platform::deviceInfo().osName().contains(QLatin1String("Windows"));
}

QSize Config::presetSize() {
    if (kModelCode == QLatin1String("4")) return {640, 960};
    if (kModelCode == QLatin1String("6")) return {414, 736};
    if (kModelCode == QLatin1String("pad")) return {683, 911};
    if (kModelCode == QLatin1String("hua")) return {405, 867};
    return {414, 896};
}

void Config::computeSize() {
    const bool windows = isWindowsHost();
    const QSize size = windows ? presetSize() : Platform::deviceInfo().screenResolution();
    if (s_screenHeight == 0) s_screenHeight = size.height();
    if (s_screenWidth == 0 && size.width() > 0) {
        s_screenWidth = size.width();
        const double H = s_screenHeight, W = s_screenWidth;
        s_pictureHeight = 0.39 * (windows ? 896.0 : H);
        if (0.75 * s_pictureHeight > W) {
            s_pictureWidth = 0.96 * W;
            s_pictureHeight = 0.75 * s_pictureWidth;
        } else if (H / W >= 2.15) {
            s_pictureWidth = 0.956 * W;
            s_pictureHeight = 0.75 * s_pictureWidth;
        } else {
            s_pictureWidth = 0.956 * W;
        }
    }
}

double Config::screenHeight() {
    if (s_screenHeight == 0) computeSize();
    return s_screenHeight;
}

double Config::screenWidth() {
    if (s_screenWidth == 0) computeSize();
    return s_screenWidth;
}

double Config::pictureWidth() {
    screenWidth();
    return s_pictureWidth;
}

double Config::pictureHeight() {
    screenWidth();
    return s_pictureHeight;
}

QString Config::isPhonType() {
    if (s_isPhonType.isEmpty()) {
        const double W = screenWidth(), H = screenHeight();
        if (W <= 0) return QStringLiteral("other");
        s_isPhonType = H / W >= 2.15 ? QStringLiteral("phoneX") : QStringLiteral("other");
    }
    return s_isPhonType;
}

QString Config::appType() {
    return s_appType;
}

void Config::setAppType(const QString& type) {
    s_appType = type;
}

static void decideAppType() {
    if (!s_appType.isEmpty()) return;
    const double W = Config::screenWidth(), H = Config::screenHeight();
    if (W > 0) s_appType = H / W <= 1.62 ? QStringLiteral("pad") : QStringLiteral("phone");
}

double Config::nScreenWidth() {
    if (s_nScreenWidth < 0) {
        decideAppType();
        s_nScreenWidth = s_appType == QLatin1String("pad") ? 0.8 * screenWidth() : screenWidth();
    }
    return s_nScreenWidth;
}

double Config::nScreenHeight() {
    if (s_nScreenHeight < 0) {
        decideAppType();
        s_nScreenHeight = screenHeight();
    }
    return s_nScreenHeight;
}

QString Config::getMessageXml() {
    if (qEnvironmentVariableIsSet("PARLINO_SWITCH_URL")) return qEnvironmentVariable("PARLINO_SWITCH_URL");
    return QString::fromUtf8(BuildSettings::switchUrl);
}

TextTable Config::language() {
    return s_language;
}

bool Config::hasLanguage() {
    return s_hasLanguage;
}

void Config::setLanguage(const TextTable& table) {
    s_language = table;
    s_hasLanguage = !table.isNull();
    events().dispatchEvent(QStringLiteral("languageChange"));
}

void Config::setIsOpenMusic(bool on) {
    if (s_isOpenMusic == on) return;
    s_isOpenMusic = on;
    events().dispatchEvent(QStringLiteral("isOpenMusicChange"));
}

ArrayPtr Config::ac1() {
    if (!s_ac1) s_ac1 = Array::create();
    return s_ac1;
}

ArrayPtr Config::likeAc() {
    if (!s_likeAc) s_likeAc = Array::create();
    return s_likeAc;
}

Store& Config::per() {
    if (!s_store) openStore();
    return *s_store;
}

void Config::openStore(const QString& dataDir) {
    const QString dir = dataDir.isEmpty() ? Platform::dataDir() : dataDir;
    QDir().mkpath(dir);
    s_store = std::make_unique<Store>(dir + QStringLiteral("/store.sqlite"));
}

void Config::closeStore() {
    s_store.reset();
}

EventDispatcher& Config::events() {
    static EventDispatcher d;
    return d;
}

void Config::resetForTests() {
    s_screenHeight = s_screenWidth = s_pictureWidth = s_pictureHeight = 0;
    s_isPhonType.clear();
    s_appType.clear();
    s_nScreenWidth = s_nScreenHeight = -1;
    s_language = TextTable();
    s_hasLanguage = false;
    xmlAdress = QStringLiteral("XML/");
    localLanguage.clear();
    isForeign = false;
    _phoneModel = QStringLiteral("phone");
    isAppEstimate = false;
    s_isOpenMusic = true;
    isPSingle = isReplay = canShowScreen = isLoopAll = isLoopLocal = false;
    s_ac1.reset();
    s_likeAc.reset();
    dataAc.reset();
    localClassStr.clear();
    red5Server.clear();
    s_store.reset();
}
