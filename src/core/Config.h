#pragma once
// All-static settings and shared state: screen metrics computed on first read, the layout
// classes, build constants, the UI text table in use, the device model and the app-wide store.
// The mutable values live in one struct (Config::State) that resetForTests() puts back to its
// start values; the public fields are references into it.
#include "BuildSettings.h"
#include "core/Event.h"
#include "core/TextTable.h"
#include "core/Value.h"

#include <QSize>
#include <QString>
#include <functional>

class Store;

class Config {
public:
    Config() = delete;

    // Screen metrics (pixels).
    static double screenHeight();
    static double screenWidth();
    static double pictureWidth();
    static double pictureHeight();
    static QString isPhonType();
    static QString appType();
    static void setAppType(const QString& type);
    static double nScreenWidth();
    static double nScreenHeight();
    static double systemWidth() { return 0.956 * screenWidth(); }
    static double systemHeight() { return 0.18 * 0.27 * screenHeight(); }

    // Build constants.
    /// Store code of this build (the build setting PARLINO_APPSTORE, "mi" by default).
    static inline const QString appstore = QString::fromUtf8(BuildSettings::appstore);
    static QString& xmlAdress;
    static QString getMessageXml(); // the remote switch file address (setting, env override)

    // Set at start-up by APPData. Assigning `language` announces "languageChange" on events().
    static TextTable language();
    static void setLanguage(const TextTable& table);
    static bool hasLanguage();
    static QString& localLanguage;
    static bool& isForeign;
    static QString& _phoneModel;

    // The app-wide store.
    static Store& per();
    /// Opens the store at PARLINO_DATA_DIR (or the app data folder). Tests may call it again
    /// after resetForTests() to reopen the same file.
    static void openStore(const QString& dataDir = {});
    static void closeStore();

    // Shared flags and lists.
    static bool& isAppEstimate;
    static bool isOpenMusic();
    static void setIsOpenMusic(bool on);
    static bool& isPSingle;
    static ArrayPtr ac1();
    static ArrayPtr& dataAc;
    static bool& isReplay;
    static bool& canShowScreen;
    static bool& isLoopAll;
    static bool& isLoopLocal;
    static QString& localClassStr;
    static QString& red5Server;
    static ArrayPtr likeAc();

    /// Announces "languageChange", "isOpenMusicChange" and "ac1Change".
    static EventDispatcher& events();

    /// Forgets every computed metric and shared value and closes the store (tests only; also
    /// part of Singletons::resetAll()).
    static void resetForTests();

    /// Every mutable class-wide value, with its start value (defined in Config.cpp).
    struct State;

private:
    static void computeSize();
    static bool isWindowsHost();
    static QSize presetSize();
    static const bool s_stateRegistered;
};
