#pragma once
// The remote switch holder. Once per run it fetches a small XML document ("sendMessage" with
// switch elements) and turns its switches into app-wide flags that screens read when they act.
// The last good document is kept in the app-wide store under "sendXml" and applied instead
// when a fetch fails or its reply does not qualify. It also carries the advertising hooks
// that screens call, all of which do nothing.
//
// The flags are class-wide, so readers need no instance. `showWeb`, `isUpdate` and
// `isShowPrivate` are observable: each change of value is announced on events() as
// SHOW_WEB_CHANGE, IS_UPDATE_CHANGE or IS_SHOW_PRIVATE_CHANGE (a plain event; listeners read
// the new value from the accessor). Setting a flag to the value it has announces nothing.
#include "core/Event.h"
#include "platform/HttpClient.h"

#include <QString>
#include <optional>
#include <pugixml.hpp>

class CustomAdvertise : public EventDispatcher {
    struct Token {};

public:
    explicit CustomAdvertise(Token);
    ~CustomAdvertise() override;

    static inline const QString XML_HAS_CHANGE = QStringLiteral("xmlHasChange");
    static inline const QString MESSAGE_CHANGE = QStringLiteral("messageChange");
    static inline const QString SHOW_WEB_CHANGE = QStringLiteral("showWebChange");
    static inline const QString IS_UPDATE_CHANGE = QStringLiteral("isUpdateChange");
    static inline const QString IS_SHOW_PRIVATE_CHANGE = QStringLiteral("isShowPrivateChange");
    /// Store key of the last good switch document.
    static inline const QString SEND_XML_KEY = QStringLiteral("sendXml");
    /// Message of the failure of getInstance() when no address was ever given.
    static inline const char* const MISSING_ADDRESS = "缺少推送的配置文件地址";

    /// The holder, created on the first call; its creation starts the fetch of the remembered
    /// address (an empty address fetches nothing). A given address becomes the remembered
    /// one, also when the holder exists already (nothing is fetched again then). The three
    /// further texts are accepted and ignored.
    /// Throws std::runtime_error whose what() is MISSING_ADDRESS (UTF-8) when no address is
    /// given and none was remembered before; no holder is created then.
    static CustomAdvertise& getInstance(std::optional<QString> address = std::nullopt,
                                        const QString& unused1 = {}, const QString& unused2 = {},
                                        const QString& unused3 = {});
    static bool exists();
    /// The remembered address of the switch document (empty when none).
    static QString address();
    /// Drops the holder and the remembered address, puts every flag back to its starting
    /// value and removes every listener of events() (tests only).
    static void resetForTests();

    // Flags read by the rest of the app.
    static bool showWeb() { return s_showWeb; }
    static void setShowWeb(bool on);
    static bool isUpdate() { return s_isUpdate; }
    static void setIsUpdate(bool on);
    static bool isShowPrivate() { return s_isShowPrivate; }
    static void setIsShowPrivate(bool on);
    static inline bool htmlVideo = true;
    static inline bool isOpenEstimate = true;
    static inline bool isMustUpdate = false;
    static inline QString updateUrl;
    static inline bool isCanNet = true; // nothing in the app changes it
    /// Store code whose attributes switch this build (set from Config::appstore at start-up).
    static inline QString appstore;

    /// Announces the changes of the observable flags.
    static EventDispatcher& events();

    /// What a switch document says for the store code `store`.
    struct Switches {
        bool hasNews = false; // it holds a `news` element: only then does a fetched reply count
        bool noShowWeb = false;
        bool htmlVideo = false; // of the last `news` element
        bool noEstimate = false;
        bool mustUpdate = false; // this and the next two come from the `update` element
        bool update = false;
        std::optional<QString> updateUrl; // nothing when there is no `update` element
        bool isShowPrivate = false;
    };
    /// Reads a switch document; nothing when it is not well-formed. Changes no flag.
    static std::optional<Switches> readSwitches(const QByteArray& document, const QString& store);

    /// True while the web request for the switch document is in flight.
    bool isLoading() const { return bool(m_reply); }
    /// The text of the document applied in this run (empty until one is applied).
    QString document() const { return m_document; }
    /// Announces XML_HAS_CHANGE to the holder's listeners.
    void sendChangeEvent();

    // Advertising hooks: present for the screens that call them; none has any effect.
    void setAdPosition(const QString& position);
    void directShowScreenAd();
    bool showScreenAd(); // always false
    void handhideAllAd();
    void showPendingRewardedVideo();
    bool isHasGetReword(); // always false

private:
    void startFetch();
    void onReply(const QByteArray& body);
    void applyStored();
    void analyseXml(const Switches& switches);
    void sendMessageChange();
    /// The switch rule: the text read as a number, then as an unsigned 32-bit whole number
    /// (fraction dropped, negative values wrap); on when the result is not 0.
    static bool switchOn(const pugi::xml_node& element, const QString& attribute);
    /// The class-wide part of resetForTests(): the remembered address, the flags and the
    /// listeners of events(). Registered with the app-wide state.
    static void forgetSwitches();
    static const bool s_switchesRegistered;

    HttpReplyPtr m_reply;
    QString m_document;
    bool m_applied = false;

    static inline bool s_showWeb = true;
    static inline bool s_isUpdate = false;
    static inline bool s_isShowPrivate = false;
};
