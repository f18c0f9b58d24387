#pragma once
// The three-step controller. A screen part that wants a lesson registers itself and its
// context with addParent(): a lesson row of a book list with its list screen, a letter-chart
// row with its tapped card and the chart, or a slide player alone (which then asks the loader
// for its next or previous lesson). From the roles of the registered parts (ScreenParts.h) the
// controller knows what was tapped: a video or web row opens its alert on the list screen's
// side menu; any other row or card starts the loader (DownLoad). It answers the loader's
// "decideDown" with loadClass(), shows the download in the pop-ups of the registered parts and
// in the opacity of the tapped card, and at "loadFinish" publishes the lesson, marks the row or
// card, saves, and restarts the registered slide player or pushes the screen that shows the
// lesson (by name, through the screen registry). Then it forgets the registration.
//
// A registered part may go away during a load (its screen popped): the controller then skips
// what that part would have shown.
#include "core/Value.h"
#include "core/records/LessonEntry.h"
#include "core/records/PhoneticCardRow.h"
#include "platform/HttpClient.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class DownLoad;

namespace ThreeStep {
class DownLoadPopUp;
}

class ControlData {
    struct Token {
    private:
        Token() = default;
        friend class ControlData;
    };

public:
    /// The path of the fixed web page of the online form service that PDF rows open.
    static inline const QString kFormPagePath = QStringLiteral("/f/U3xSKf");
    /// The path of the lesson resolver on the maker's server.
    static inline const QString kResolverPath = QStringLiteral("/thirdAd/3.php");
    /// The most characters of a resolver's reply that are shown.
    static constexpr int kMaxAddressLength = 300;

    explicit ControlData(Token);
    ~ControlData();
    /// The controller; creating it reads "alphaArray".
    static ControlData& getInstance();
    /// Forgets the controller (tests; the next getInstance() makes a new one).
    static void resetForTests();

    /// Registers screen parts (QObjects with the roles of ScreenParts.h; others are ignored)
    /// and acts on them: cancels any transfer in flight, subscribes to the loader and opens
    /// what was tapped.
    void addParent(const QList<QObject*>& objects);
    /// Cancels the loader's transfer, unsubscribes and forgets the registration.
    void cleanAll();

    /// True while the controller listens to the loader.
    bool isSubscribed() const;

    /// "hasList" for a lesson id below 300 other than 11, else "noList".
    static QString tabStateOf(const QString& lessonId);
    /// The opacity of a card while its lesson downloads at rate: 0.5 + 0.5 x rate.
    static double cardAlphaOf(double rate);
    /// The address of the fixed form page (env PARLINO_FORM_BASE, else the build setting).
    static QString formPageUrl();
    /// The address of the lesson resolver (env PARLINO_RESOLVER_BASE, else the build setting).
    static QString resolverUrl();
    /// A resolver's reply as it is shown: one line of plain text, at most kMaxAddressLength
    /// characters.
    static QString shownAddress(const QByteArray& reply);

    // The registration.
    QList<QPointer<QObject>> partentArray;
    QPointer<QObject> classListRender;
    QPointer<QObject> classListView;
    QPointer<QObject> learnView;
    QPointer<QObject> learnPhonticView;
    QPointer<QObject> phoneticView;
    QPointer<QObject> phoneticRender;
    QPointer<QObject> nowGroup;

    /// One entry per letter-chart card (CardAlphaRef), read from "alphaArray".
    ArrayPtr alphaArray;
    /// The card row record and the alpha field of the group-0 lesson being loaded (from
    /// alphaArray); null and "" when the chart has no card for it.
    PhoneticCardRow phoneticObj;
    QString phoneticStr;

    DownLoad& download();

private:
    void forget();
    void subscribe();
    void unsubscribe();
    void sort(QObject* object);
    void act();
    void openWebLesson(const QString& number, const QString& kind);
    QList<ThreeStep::DownLoadPopUp*> popUps() const;
    void setTrackedAlpha(double alpha);

    // Loader handlers.
    void onDecideDown();
    void onStartLoad();
    void onLoadProgress();
    void onLoadFinish();
    void onNetDisconnect();
    void onLoadFail();
    void onStopDownLoad() {}

    HttpReplyPtr m_resolverReply;
};
