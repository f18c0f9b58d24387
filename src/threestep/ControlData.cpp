/*
 * Turns a registered set of screen parts into one lesson opening and carries it through to the
 * end. addParent() replaces the registration, subscribes to the loader, sorts the parts by role
 * and lets act() choose between a web alert, a resolver request and a loader transfer. From then
 * on the loader's events drive the on... handlers, which find their targets through the registered
 * QPointers and skip the ones that are gone. onLoadFinish() updates the parts, saves and calls
 * cleanAll() before it pushes a screen. The resolver reply runs beside this path and is held in
 * m_resolverReply until it finishes, is replaced or is forgotten.
 */
#include "threestep/ControlData.h"

#include "BuildSettings.h"
#include "core/Config.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "core/records/CardAlphaRef.h"
#include "platform/Platform.h"
#include "shell/NavigatorView.h"
#include "shell/ScreenRegistry.h"
#include "shell/ViewNavigator.h"
#include "threestep/DownLoad.h"
#include "threestep/ScreenParts.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace ThreeStep;

namespace {

const QString kAlphaArray = QStringLiteral("alphaArray");
const QString kPdf = QStringLiteral("PDF");
// Stands for a lesson position that could not be read; 0 would not do, since wholeNumber() can
// return it for a real field.
constexpr unsigned kNoPosition = std::numeric_limits<unsigned>::max();

// The parts are held as plain QObjects, so a role is found by a run-time cast. The result is null
// both for a part that has been destroyed and for one without the role, so one null test covers
// both.
template <class Role> Role* as(const QPointer<QObject>& part) {
    return dynamic_cast<Role*>(part.data());
}

/// A whole number from 0 up, as a number or as decimal text; nothing for anything else (so a
/// kind name or an empty field never reads as 0).
std::optional<unsigned> wholeNumber(const Value& v) {
    if (v.isNumber()) {
        const double d = v.toNumber();
        // The range is checked before the cast because converting a double outside the unsigned
        // range is undefined. 7.0 passes and gives 7, while -1, 3.5 and NaN give nothing.
        if (!std::isfinite(d) || d < 0 || d > double(std::numeric_limits<unsigned>::max()) ||
            d != std::floor(d))
            return std::nullopt;
        return unsigned(d);
    }
    if (v.isText()) {
        bool ok = false;
        // Spaces around the digits are accepted, so " 12 " gives 12; "", "-1" and "PDF" fail the
        // conversion and fall through to nothing.
        const unsigned n = v.toText().trimmed().toUInt(&ok, 10);
        if (ok) return n;
    }
    return std::nullopt;
}

// The environment variable wins over the built-in value whenever it is set. Trailing slashes are
// removed because the paths appended by the callers begin with one.
QString setting(const char* env, const char* built) {
    QString base = qEnvironmentVariableIsSet(env) ? qEnvironmentVariable(env) : QString::fromUtf8(built);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// Without a navigator, or when the registry returns no screen for the name, nothing is pushed and
// the data is dropped.
void pushScreen(const QString& name, const Value& data) {
    ViewNavigator* navigator = ViewNavigator::instance();
    if (!navigator) {
        qDebug() << "no view navigator: the screen" << name << "is not pushed";
        return;
    }
    if (NavigatorView* screen = ScreenRegistry::create(name)) navigator->pushView(screen, data);
}

} // namespace

ControlData::ControlData(Token) {
    alphaArray = Config::per().getProperty(kAlphaArray).toArray();
}

ControlData::~ControlData() = default;

ControlData& ControlData::getInstance() {
    // Token can be constructed only inside ControlData, so other code cannot create a controller
    // of its own and has to come through here.
    return Singleton<ControlData>::get(Token());
}

void ControlData::resetForTests() {
    // Leaves early because getInstance() would otherwise create a controller just to discard it.
    // The listeners are removed before the reset so that the loader does not keep calling a
    // destroyed object.
    if (!Singleton<ControlData>::exists()) return;
    getInstance().unsubscribe();
    Singleton<ControlData>::reset();
}

DownLoad& ControlData::download() {
    return DownLoad::getInstance();
}

QString ControlData::tabStateOf(const QString& lessonId) {
    bool ok = false;
    const int id = lessonId.toInt(&ok);
    // Text that is not a number gives "noList". "299" gives "hasList", while "300" and "11" give
    // "noList".
    return ok && id < 300 && id != 11 ? QStringLiteral("hasList") : QStringLiteral("noList");
}

double ControlData::cardAlphaOf(double rate) {
    // NaN would pass through std::clamp unchanged, so it is replaced first. A rate of 0.5 gives
    // 0.75; the result stays between 0.5 and 1.
    if (!std::isfinite(rate)) rate = 0;
    return 0.5 + 0.5 * std::clamp(rate, 0.0, 1.0);
}

QString ControlData::formPageUrl() {
    return setting("PARLINO_FORM_BASE", BuildSettings::formBase) + kFormPagePath;
}

QString ControlData::resolverUrl() {
    return setting("PARLINO_RESOLVER_BASE", BuildSettings::resolverBase) + kResolverPath;
}

QString ControlData::shownAddress(const QByteArray& reply) {
    // Trimming comes before the cut, since a reply that starts with a line break would otherwise
    // be cut to nothing. "\n abc \r\nrest" becomes "abc \r\nrest", then "abc ", and the last trim
    // gives "abc".
    QString text = QString::fromUtf8(reply).trimmed();
    const qsizetype lineEnd = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (lineEnd >= 0) text.truncate(lineEnd);
    QString out;
    for (const QChar c : std::as_const(text))
        if (c.isPrint()) out.append(c);
    // The length limit applies after unprintable characters are dropped, so they do not use up any
    // of it. The second trim removes a space left at either end by the cuts.
    return out.left(kMaxAddressLength).trimmed();
}

// ---------------------------------------------------------------------------------------------
// Registration

void ControlData::forget() {
    partentArray.clear();
    classListRender = nullptr;
    classListView = nullptr;
    learnView = nullptr;
    learnPhonticView = nullptr;
    phoneticView = nullptr;
    phoneticRender = nullptr;
    nowGroup = nullptr;
    // A web lesson still being resolved belongs to the tap before.
    m_resolverReply.reset();
}

// The order matters: the old registration and transfer go first, then the listeners are added, and
// act() comes last because it needs the sorted roles and may start the loader, whose events must
// find the handlers in place.
void ControlData::addParent(const QList<QObject*>& objects) {
    forget();
    for (QObject* o : objects)
        partentArray.append(o);
    download().cleanAll();
    subscribe();
    for (QObject* o : objects)
        sort(o);
    act();
}

// The tests are independent, so an object with several roles fills several fields. An object with
// none of them, or a null pointer, changes nothing.
void ControlData::sort(QObject* o) {
    // Of two parts of one kind, the later wins.
    if (dynamic_cast<LessonRow*>(o)) classListRender = o;
    if (dynamic_cast<BookList*>(o)) classListView = o;
    if (dynamic_cast<LearnPlayer*>(o)) learnView = o;
    if (dynamic_cast<LetterPlayer*>(o)) learnPhonticView = o;
    if (dynamic_cast<LetterChart*>(o)) phoneticView = o;
    if (dynamic_cast<ChartRow*>(o)) phoneticRender = o;
    if (dynamic_cast<CardCell*>(o)) nowGroup = o;
}

void ControlData::act() {
    LessonRow* row = as<LessonRow>(classListRender);
    // A row counts only together with its list. The first match decides: a video address, then a
    // web type, then a loader transfer.
    if (row && classListView) {
        const LessonEntry entry = row->entry();
        BookList* list = as<BookList>(classListView);
        if (!entry.videoUrl().isEmpty()) {
            if (WebAlerts* menu = list->slideBar()) menu->outOpenVideoWeb(entry.videoUrl());
            // A video row is marked as seen and saved right here, as no load follows that could do
            // it. A row that goes to the loader is marked in onLoadFinish() instead.
            row->setHasSee();
            entry.setHasSee(true);
            Config::per().save();
        } else if (!entry.webType().isEmpty()) {
            openWebLesson(entry.webClassNum(), entry.webType());
        } else {
            // A group that is not a number asks for no group at all, and that load fails.
            const unsigned group =
                wholeNumber(entry.get(QStringLiteral("type"))).value_or(DownLoad::groupCount);
            const unsigned position = wholeNumber(entry.num()).value_or(kNoPosition);
            // A negative class number is raised to 0, because -1 converted to unsigned would
            // become a huge value.
            download().startDownLoad(position, group, unsigned(qMax(0, entry.classNum())));
        }
        return;
    }
    ChartRow* chartRow = as<ChartRow>(phoneticRender);
    CardCell* cell = as<CardCell>(nowGroup);
    // The cell's id names the fields of the chart row's record: for an id "x" the position is in
    // "x" and the group in "xType", and the load later writes the opacity to "xAlpha".
    if (phoneticView && chartRow && cell) {
        const PhoneticCardRow record = chartRow->row();
        const QString id = cell->cellId();
        const unsigned position = wholeNumber(record.get(id)).value_or(kNoPosition);
        const unsigned group =
            wholeNumber(record.get(id + QStringLiteral("Type"))).value_or(DownLoad::groupCount);
        // The class number is 0 for a chart card, the value onDecideDown() tests before it looks
        // for a card to track.
        download().startDownLoad(position, group, 0);
    }
    // A slide player alone asks the loader for its next or previous lesson itself.
}

void ControlData::openWebLesson(const QString& number, const QString& kind) {
    BookList* list = as<BookList>(classListView);
    // This kind opens the fixed form page at once; the number is not used and no request is sent.
    if (kind == kPdf) {
        if (WebAlerts* menu = list ? list->slideBar() : nullptr) menu->outOpenWebUrl(formPageUrl());
        return;
    }
    const std::optional<unsigned> num = wholeNumber(Value(number));
    if (!num) {
        qDebug() << "web lesson of kind" << kind << "without a number: nothing is opened";
        return;
    }
    // Both values are percent-encoded so that a "&" or "=" inside the kind cannot split the form
    // body: number 5 and kind "a&b" give "num=5&model=a%26b".
    const QByteArray body =
        "num=" + QUrl::toPercentEncoding(QString::number(*num)) + "&model=" + QUrl::toPercentEncoding(kind);
    const HttpHeaders headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    // Storing the new reply lets go of the one before, so the controller holds one request at a
    // time.
    m_resolverReply = Platform::http().post(QUrl(resolverUrl()), body, headers);
    // The address goes to the side menu of the list that asked, if it is still there.
    const QPointer<QObject> screen = classListView;
    // The callback is stored in the reply itself, so capturing a shared pointer there would make
    // the reply keep itself alive. The weak pointer avoids that cycle.
    const std::weak_ptr<HttpReply> weak = m_resolverReply;
    m_resolverReply->onFinished = [this, screen, weak](const QByteArray& reply) {
        const QString address = shownAddress(reply);
        // Uses the list captured when the request was made, not classListView, which a later
        // registration may have changed.
        BookList* asking = as<BookList>(screen);
        if (!address.isEmpty() && asking)
            if (WebAlerts* menu = asking->slideBar()) menu->outOpenWebUrl(address);
        // The reply is released only if it is still the current one; a newer request stored in the
        // meantime is left alone.
        if (weak.lock() == m_resolverReply) m_resolverReply.reset();
    };
    m_resolverReply->onError = [this, weak](int, const QString&) {
        // A failed request is not reported.
        if (weak.lock() == m_resolverReply) m_resolverReply.reset();
    };
}

// ---------------------------------------------------------------------------------------------
// Loader subscription

void ControlData::subscribe() {
    DownLoad& loader = download();
    loader.addEventListener(DownLoad::START_LOAD, this, &ControlData::onStartLoad);
    loader.addEventListener(DownLoad::LOAD_PROGRESS, this, &ControlData::onLoadProgress);
    loader.addEventListener(DownLoad::LOAD_FINISH, this, &ControlData::onLoadFinish);
    loader.addEventListener(DownLoad::NET_DISCONNECT, this, &ControlData::onNetDisconnect);
    loader.addEventListener(DownLoad::LOAD_FAIL, this, &ControlData::onLoadFail);
    loader.addEventListener(DownLoad::STOP_DOWN_LOAD, this, &ControlData::onStopDownLoad);
    loader.addEventListener(DownLoad::DECIDE_DOWN, this, &ControlData::onDecideDown);
}

void ControlData::unsubscribe() {
    // With no loader there is nothing to unsubscribe from, so download() is not called.
    if (!Singleton<DownLoad>::exists()) return;
    download().removeListenersOf(this);
}

bool ControlData::isSubscribed() const {
    // subscribe() adds its listeners together, so the progress event is tested on behalf of them
    // all.
    return Singleton<DownLoad>::exists() && DownLoad::getInstance().hasEventListener(DownLoad::LOAD_PROGRESS);
}

void ControlData::cleanAll() {
    download().cleanAll();
    unsubscribe();
    forget();
}

// Collects the pop-ups that exist at this moment. Parts that were not registered, have been
// destroyed or hold no pop-up are left out, so callers need no null tests.
QList<DownLoadPopUp*> ControlData::popUps() const {
    QList<DownLoadPopUp*> out;
    for (const QPointer<QObject>* part : {&learnView, &classListView, &phoneticView, &learnPhonticView})
        if (auto* holder = as<PopUpHolder>(*part))
            if (DownLoadPopUp* popUp = holder->popUpProgress()) out.append(popUp);
    return out;
}

// Writes to the card record chosen by onDecideDown(); without a chosen card it does nothing.
void ControlData::setTrackedAlpha(double alpha) {
    if (!phoneticObj.isNull() && !phoneticStr.isEmpty()) phoneticObj.set(phoneticStr, alpha);
}

// ---------------------------------------------------------------------------------------------
// Loader handlers

void ControlData::onDecideDown() {
    DownLoad& loader = download();
    // The former card is dropped before the search, so that a lesson without a card does not
    // change the opacity of the card loaded before it.
    phoneticObj = PhoneticCardRow();
    phoneticStr.clear();
    if (loader.nowClassNum() == 0 && alphaArray) {
        // The card of this letter lesson: the slot whose lesson number it is, among the cards
        // of the letter lessons (video cards carry no number).
        for (const CardAlphaRef& ref : recordsOf<CardAlphaRef>(alphaArray)) {
            const PhoneticCardRow row = ref.obj();
            const QString title = ref.title();
            // The slot is the fifth character of the title, or 0 if that is not a digit. Comparing
            // the whole title with alphaKey(slot) then rejects titles that merely have a digit in
            // that place.
            const int slot = title.mid(4, 1).toInt();
            if (row.isNull() || title != PhoneticCardRow::alphaKey(slot) || !row.hasName(slot)) continue;
            if (row.nameType(slot) != 0 ||
                row.get(PhoneticCardRow::nameKey(slot)).toNumber() != loader.temJsonNum())
                continue;
            phoneticObj = row;
            phoneticStr = title;
            break;
        }
    }
    // Called whether or not a card was found: the search affects the opacity display, not the
    // load.
    loader.loadClass();
}

void ControlData::onStartLoad() {
    for (DownLoadPopUp* popUp : popUps())
        popUp->setPopUpVisible(true);
}

void ControlData::onLoadProgress() {
    double rate = download().downLoadRate();
    // An infinite rate counts as 0, not 1, because this test runs before the clamp. A rate of 1.4
    // becomes 1, and 0.3 gives the card an opacity of 0.65.
    if (!std::isfinite(rate)) rate = 0;
    rate = std::clamp(rate, 0.0, 1.0);
    const double alpha = cardAlphaOf(rate);
    for (DownLoadPopUp* popUp : popUps())
        popUp->setProgressLength(rate);
    // With the chart registered, the visible cell and its record change along with the tracked
    // card. A letter player has no cell to show, so only the tracked record changes.
    if (phoneticView) {
        if (CardCell* cell = as<CardCell>(nowGroup)) {
            cell->setCardAlpha(alpha);
            if (ChartRow* row = as<ChartRow>(phoneticRender)) row->row().set(cell->cellId() + "Alpha", alpha);
        }
        setTrackedAlpha(alpha);
    } else if (learnPhonticView) {
        setTrackedAlpha(alpha);
    }
}

void ControlData::onLoadFinish() {
    DownLoad& loader = download();
    // Runs before the parts are updated, as the code below reads the title and the lesson arrays
    // from the loader.
    loader.loadFinish();
    const auto finishPopUp = [](PopUpHolder* holder) {
        if (DownLoadPopUp* popUp = holder ? holder->popUpProgress() : nullptr) {
            popUp->setProgressLength(1);
            popUp->setPopUpVisible(false);
        }
    };

    // What to push, decided before anything is pushed.
    QString screen;
    Value screenData;
    bool save = false;

    if (LessonRow* row = as<LessonRow>(classListRender); row && classListView) {
        const LessonEntry entry = row->entry();
        row->setHasSee();
        entry.setHasSee(true);
        save = true;
        finishPopUp(as<BookList>(classListView));
        // Type 2 opens the new-word screen with the loader's list as its data. Another type, or
        // one that is not a number, opens the class screen without data.
        if (wholeNumber(entry.get(QStringLiteral("type"))) == 2u) {
            screen = ScreenRegistry::kNewWordView;
            screenData = Value(loader.allSubArray());
        } else {
            screen = ScreenRegistry::kClassView;
        }
    }
    if (LearnPlayer* player = as<LearnPlayer>(learnView)) {
        player->hidePlayOver();
        finishPopUp(player);
        player->resetPager();
        // The title and tab state are set only if the player has a host screen; the player starts
        // either way.
        if (LessonScreen* host = player->hostScreen()) {
            host->setTopTitle(loader.title());
            host->setTabState(tabStateOf(loader.jsonStr()));
        }
        player->start(loader.pvArray(), loader.msArray());
    }
    if (LetterPlayer* player = as<LetterPlayer>(learnPhonticView)) {
        player->hidePlayOver();
        finishPopUp(player);
        player->resetPager();
        setTrackedAlpha(1);
        player->start(loader.pvArray(), loader.msArray());
    }
    if (LetterChart* chart = as<LetterChart>(phoneticView)) {
        if (CardCell* cell = as<CardCell>(nowGroup)) {
            cell->setCardAlpha(1);
            if (ChartRow* row = as<ChartRow>(phoneticRender)) {
                const PhoneticCardRow record = row->row();
                // The opacity is stored in the record before rowChanged(), so the chart is handed
                // a record that already holds the final value.
                record.set(cell->cellId() + "Alpha", 1.0);
                chart->rowChanged(record);
            }
        }
        setTrackedAlpha(1);
        if (DownLoadPopUp* popUp = chart->popUpProgress()) popUp->setPopUpVisible(false);
        save = true;
        screen = ScreenRegistry::kPlayPhoneticView;
        screenData = Value();
    }
    if (save) Config::per().save();
    // The clean-up comes before the push so that a registration made by the new screen while it
    // opens is not erased. The screen name and data were set aside in locals for this reason.
    cleanAll();
    if (!screen.isEmpty()) pushScreen(screen, screenData);
}

// The registration and the listeners are kept here, so later loader events still reach the same
// parts.
void ControlData::onNetDisconnect() {
    // A list or the chart shows its pop-up again (it may have been hidden) with the error face,
    // which closing only hides; inside a player the error face also stops the loader.
    for (const QPointer<QObject>* part : {&classListView, &phoneticView})
        if (auto* holder = as<PopUpHolder>(*part))
            if (DownLoadPopUp* popUp = holder->popUpProgress()) {
                popUp->setPopUpVisible(true);
                popUp->showNetError(QStringLiteral("show"));
            }
    for (const QPointer<QObject>* part : {&learnView, &learnPhonticView})
        if (auto* holder = as<PopUpHolder>(*part))
            if (DownLoadPopUp* popUp = holder->popUpProgress()) popUp->showNetError(QStringLiteral("down"));
}

void ControlData::onLoadFail() {
    // No lesson could be read: the same error face as for a failed download, so the pop-up does
    // not wait for a load that will not come.
    onNetDisconnect();
}
