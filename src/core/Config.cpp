/*
 * Answers metric reads from cached values: the first read of the screen width or height measures
 * the host, and the picture sizes, phone class and layout widths are derived from that pair and
 * kept. The setters for the text table and the music flag store the new value before they announce
 * it, so listeners read the new state. The store opens on the first per() call and stays until it
 * is closed, replaced or reset. A reset clears the state in place, but the listeners on events()
 * stay registered.
 */
#include "core/Config.h"

#include "BuildSettings.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "platform/Platform.h"

#include <QDir>
#include <memory>

// The start values double as "not computed yet" marks: 0 for the screen sizes, -1 for nScreenWidth
// and nScreenHeight, empty text for isPhonType and appType, null for ac1 and likeAc. A changed
// start value needs the same change in the getter that tests it.
struct Config::State {
    double screenHeight = 0;
    double screenWidth = 0;
    double pictureWidth = 0;
    double pictureHeight = 0;
    QString isPhonType;
    QString appType;
    double nScreenWidth = -1;
    double nScreenHeight = -1;
    TextTable language;
    bool hasLanguage = false;
    ArrayPtr ac1;
    ArrayPtr likeAc;
    bool isOpenMusic = true;

    QString xmlAdress = QStringLiteral("XML/");
    QString localLanguage;
    bool isForeign = false;
    QString phoneModel = QStringLiteral("phone");
    bool isAppEstimate = false;
    bool isPSingle = false;
    ArrayPtr dataAc;
    bool isReplay = false;
    bool canShowScreen = false;
    bool isLoopAll = false;
    bool isLoopLocal = false;
    QString localClassStr;
    QString red5Server;
    // Last: a reset drops the store after the values that may hold its records.
    std::unique_ptr<Store> store;
};

namespace {
// Never moves: the public fields below refer into it.
Config::State s_state;
// The private model code that picks the desktop preset; "x" in this build.
const QString kModelCode = QStringLiteral("x");
} // namespace

// Bound once to fields of s_state. Writing through these references announces nothing, unlike
// setLanguage() and setIsOpenMusic().
QString& Config::xmlAdress = s_state.xmlAdress;
QString& Config::localLanguage = s_state.localLanguage;
bool& Config::isForeign = s_state.isForeign;
QString& Config::_phoneModel = s_state.phoneModel;
bool& Config::isAppEstimate = s_state.isAppEstimate;
bool& Config::isPSingle = s_state.isPSingle;
ArrayPtr& Config::dataAc = s_state.dataAc;
bool& Config::isReplay = s_state.isReplay;
bool& Config::canShowScreen = s_state.canShowScreen;
bool& Config::isLoopAll = s_state.isLoopAll;
bool& Config::isLoopLocal = s_state.isLoopLocal;
QString& Config::localClassStr = s_state.localClassStr;
QString& Config::red5Server = s_state.red5Server;
// Its initializer matters, not its value: it hands the reset to Singletons, which is how
// resetAll() reaches this class.
const bool Config::s_stateRegistered = Singletons::addClassState(&Config::resetForTests);

bool Config::isWindowsHost() {
    return Platform::deviceInfo().osName().contains(QLatin1String("Windows"));
}

// The code "x" matches none of the cases, so the preset is 414 x 896.
QSize Config::presetSize() {
    if (kModelCode == QLatin1String("4")) return {640, 960};
    if (kModelCode == QLatin1String("6")) return {414, 736};
    if (kModelCode == QLatin1String("pad")) return {683, 911};
    if (kModelCode == QLatin1String("hua")) return {405, 867};
    return {414, 896};
}

// Fills only what is still 0. Height and width are kept separately, so a host that first reports
// no width is asked again on the next width read, while a height already found stays.
void Config::computeSize() {
    const bool windows = isWindowsHost();
    const QSize size = windows ? presetSize() : Platform::deviceInfo().screenResolution();
    if (s_state.screenHeight == 0) s_state.screenHeight = size.height();
    if (s_state.screenWidth == 0 && size.width() > 0) {
        s_state.screenWidth = size.width();
        const double H = s_state.screenHeight, W = s_state.screenWidth;
        // At 414 x 896 the height starts as 0.39 * 896 = 349.44; 896 / 414 is about 2.16, so the
        // tall-screen case makes the picture 395.784 wide and 296.838 high. At 414 x 736 on a
        // Windows host the ratio is about 1.78: the width is the same and the height stays 349.44.
        s_state.pictureHeight = 0.39 * (windows ? 896.0 : H);
        if (0.75 * s_state.pictureHeight > W) {
            s_state.pictureWidth = 0.96 * W;
            s_state.pictureHeight = 0.75 * s_state.pictureWidth;
        } else if (H / W >= 2.15) {
            s_state.pictureWidth = 0.956 * W;
            s_state.pictureHeight = 0.75 * s_state.pictureWidth;
        } else {
            s_state.pictureWidth = 0.956 * W;
        }
    }
}

double Config::screenHeight() {
    if (s_state.screenHeight == 0) computeSize();
    return s_state.screenHeight;
}

double Config::screenWidth() {
    if (s_state.screenWidth == 0) computeSize();
    return s_state.screenWidth;
}

double Config::pictureWidth() {
    // Called for its side effect: the picture sizes are set in the same step as the width.
    screenWidth();
    return s_state.pictureWidth;
}

double Config::pictureHeight() {
    screenWidth();
    return s_state.pictureHeight;
}

// 414 x 896 (about 2.16) gives "phoneX", 414 x 736 (about 1.78) gives "other".
QString Config::isPhonType() {
    if (s_state.isPhonType.isEmpty()) {
        const double W = screenWidth(), H = screenHeight();
        // Not cached and no division by zero: a later read decides again once a width is known.
        if (W <= 0) return QStringLiteral("other");
        s_state.isPhonType = H / W >= 2.15 ? QStringLiteral("phoneX") : QStringLiteral("other");
    }
    return s_state.isPhonType;
}

// Computes nothing: the text is empty until setAppType() or a first read of nScreenWidth() or
// nScreenHeight() fills it.
QString Config::appType() {
    return s_state.appType;
}

void Config::setAppType(const QString& type) {
    s_state.appType = type;
}

// A type that is already set wins over the measured one. 911 / 683 is about 1.33 and gives "pad";
// 736 / 414 is about 1.78 and gives "phone". Without a width the type stays undecided.
static void decideAppType() {
    if (!s_state.appType.isEmpty()) return;
    const double W = Config::screenWidth(), H = Config::screenHeight();
    if (W > 0) s_state.appType = H / W <= 1.62 ? QStringLiteral("pad") : QStringLiteral("phone");
}

// A pad uses 80% of the width: 683 becomes 546.4. The result is cached, so a setAppType() call
// after the first read no longer changes it.
double Config::nScreenWidth() {
    if (s_state.nScreenWidth < 0) {
        decideAppType();
        s_state.nScreenWidth = s_state.appType == QLatin1String("pad") ? 0.8 * screenWidth() : screenWidth();
    }
    return s_state.nScreenWidth;
}

double Config::nScreenHeight() {
    if (s_state.nScreenHeight < 0) {
        decideAppType();
        s_state.nScreenHeight = screenHeight();
    }
    return s_state.nScreenHeight;
}

QString Config::getMessageXml() {
    // A variable that is set but empty still overrides the build setting.
    if (qEnvironmentVariableIsSet("PARLINO_SWITCH_URL")) return qEnvironmentVariable("PARLINO_SWITCH_URL");
    return QString::fromUtf8(BuildSettings::switchUrl);
}

TextTable Config::language() {
    return s_state.language;
}

bool Config::hasLanguage() {
    return s_state.hasLanguage;
}

// Announces on each call, even for the same table; a null table makes hasLanguage() false.
void Config::setLanguage(const TextTable& table) {
    s_state.language = table;
    s_state.hasLanguage = !table.isNull();
    events().dispatchEvent(QStringLiteral("languageChange"));
}

bool Config::isOpenMusic() {
    return s_state.isOpenMusic;
}

void Config::setIsOpenMusic(bool on) {
    // Setting the same value again is silent, so a listener that writes the flag back starts no
    // loop.
    if (s_state.isOpenMusic == on) return;
    s_state.isOpenMusic = on;
    events().dispatchEvent(QStringLiteral("isOpenMusicChange"));
}

ArrayPtr Config::ac1() {
    if (!s_state.ac1) s_state.ac1 = Array::create();
    return s_state.ac1;
}

ArrayPtr Config::likeAc() {
    if (!s_state.likeAc) s_state.likeAc = Array::create();
    return s_state.likeAc;
}

// The reference holds only until closeStore(), openStore() or a reset; a later per() call opens
// the store again.
Store& Config::per() {
    if (!s_state.store) openStore();
    return *s_state.store;
}

void Config::openStore(const QString& dataDir) {
    const QString dir = dataDir.isEmpty() ? Platform::dataDir() : dataDir;
    QDir().mkpath(dir);
    // The new Store is built before the old one is released. Close first when reopening the same
    // file, or both exist for a moment.
    s_state.store = std::make_unique<Store>(dir + QStringLiteral("/store.sqlite"));
}

void Config::closeStore() {
    s_state.store.reset();
}

// Kept outside State, so a reset does not drop the listeners.
EventDispatcher& Config::events() {
    static EventDispatcher d;
    return d;
}

void Config::resetForTests() {
    // Assigns field by field into the same object, which keeps the public references valid. No
    // change event is sent.
    s_state = State{};
}
