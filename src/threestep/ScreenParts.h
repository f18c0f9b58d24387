#pragma once
// What the three-step controller asks of the screen parts that register with it. A part is a
// QObject (a widget) that implements one or more of these roles; the controller tells what was
// tapped, where to show progress and what to open from the roles of the parts it is handed.
#include "core/Value.h"
#include "core/records/LessonEntry.h"
#include "core/records/PhoneticCardRow.h"

#include <QString>

namespace ThreeStep {

/// The download pop-up of a screen part: a loading face with a bar and a network-error face.
class DownLoadPopUp {
public:
    virtual ~DownLoadPopUp() = default;
    /// Every call first turns to the loading face, then shows or hides the pop-up (hiding it
    /// this way does not stop the download).
    virtual void setPopUpVisible(bool visible) = 0;
    virtual bool popUpVisible() const = 0;
    /// The bar at rate (0 to 1).
    virtual void setProgressLength(double rate) = 0;
    /// Turns to the network-error face and remembers its kind: "show" (closing only hides the
    /// pop-up) or "down" (closing also stops the loader).
    virtual void showNetError(const QString& type = QStringLiteral("show")) = 0;
};

/// A part that carries a download pop-up (null when its screen has none).
class PopUpHolder {
public:
    virtual ~PopUpHolder() = default;
    virtual DownLoadPopUp* popUpProgress() const = 0;
};

/// The alert boxes that stand in for a web view (the side menu's).
class WebAlerts {
public:
    virtual ~WebAlerts() = default;
    /// An alert with "webVideo", a line break and the address.
    virtual void outOpenVideoWeb(const QString& address) = 0;
    /// An alert with "webUrl", a line break and the address.
    virtual void outOpenWebUrl(const QString& address) = 0;
};

/// A lesson row of a book list; its record is a LessonEntry whose `type` is the loader group.
class LessonRow {
public:
    virtual ~LessonRow() = default;
    virtual LessonEntry entry() const = 0;
    /// Marks the entry seen and shows its star (nothing when it is seen already).
    virtual void setHasSee() = 0;
};

/// A book list screen that opens its lessons through the controller.
class BookList : public PopUpHolder {
public:
    /// Its side menu (null when the screen has none).
    virtual WebAlerts* slideBar() const = 0;
};

/// The three-step lesson screen around a learn player: its top bar title and its tab bar.
class LessonScreen {
public:
    virtual ~LessonScreen() = default;
    virtual void setTopTitle(const QString& title) = 0;
    /// "hasList" (learn, list and record tabs) or "noList" (learn and record).
    virtual void setTabState(const QString& state) = 0;
};

/// A slide player that registers itself to play the next or previous lesson.
class SlidePlayer : public PopUpHolder {
public:
    /// Hides its lesson-end panel.
    virtual void hidePlayOver() = 0;
    /// Resets its slide pager.
    virtual void resetPager() = 0;
    /// Starts again on a lesson's slides and per-slide lines.
    virtual void start(const ArrayPtr& pvArray, const ArrayPtr& msArray) = 0;
};

/// The learn player of the three-step lesson screen.
class LearnPlayer : public SlidePlayer {
public:
    /// The lesson screen that holds it (null when it stands alone).
    virtual LessonScreen* hostScreen() const = 0;
};

/// The letter slide player of the letter lesson screen.
class LetterPlayer : public SlidePlayer {};

/// The letter chart screen.
class LetterChart : public PopUpHolder {
public:
    /// A row record changed: its row is drawn again (with its downloaded mark).
    virtual void rowChanged(const PhoneticCardRow& row) = 0;
};

/// A row of the letter chart; its record is a PhoneticCardRow.
class ChartRow {
public:
    virtual ~ChartRow() = default;
    virtual PhoneticCardRow row() const = 0;
};

/// A card of a chart row: its id names its slot ("name1", "name2" or "name3").
class CardCell {
public:
    virtual ~CardCell() = default;
    virtual QString cellId() const = 0;
    virtual void setCardAlpha(double alpha) = 0;
};

} // namespace ThreeStep
