#pragma once
// What the phonetics controller tests share: the road screen pushed over a home screen as in
// the app, its level buttons by kind, and taps delivered to the window as the pointer would.
#include "core/Config.h"
#include "core/Store.h"
#include "core/records/RoadChapter.h"
#include "core/records/RoadLevel.h"
#include "phonetics/HomeButton.h"
#include "phonetics/KanaView.h"
#include "phonetics/PControlData.h"
#include "shell/NavigatorView.h"
#include "shell/ViewNavigator.h"

#include <QtTest>
#include <memory>

namespace rig {

/// A click at the centre of a widget, delivered to its window as the pointer would be.
inline void tap(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
}

inline PControlData& ctl() {
    return PControlData::getInstance();
}

/// The road screen pushed over a home screen, as in the app.
struct Road {
    std::unique_ptr<ViewNavigator> nav;
    KanaView* view = nullptr;

    Road() {
        Config::localLanguage = "cn";
        Config::xmlAdress = "XML/";
        Config::per().setProperty(QStringLiteral("hasSure"), true);
        nav = std::make_unique<ViewNavigator>();
        nav->resize(414, 896);
        nav->pushView(new NavigatorView);
        nav->show();
        view = new KanaView;
        nav->pushView(view);
    }
    /// The button of the plain sound level whose lesson is at `kanaNum`.
    HomeButton* level(int kanaNum) const {
        for (HomeButton* b : view->buttons())
            if (b->btnData.type() == RoadLevel::BOOK && b->btnData.mp3().isEmpty() &&
                b->btnData.kanaNum() == kanaNum)
                return b;
        return nullptr;
    }
    /// The first contrast level (its sounds are "*"-separated ids).
    HomeButton* contrast() const {
        for (HomeButton* b : view->buttons())
            if (b->btnData.type() == RoadLevel::BOOK && !b->btnData.mp3().isEmpty()) return b;
        return nullptr;
    }
    /// The chapter exam level of a chapter sound list position.
    HomeButton* exam(int examNum) const {
        for (HomeButton* b : view->buttons())
            if (b->btnData.type() == RoadLevel::EXAM && b->btnData.examNum() == examNum) return b;
        return nullptr;
    }
    /// The chapter whose levels hold the level.
    RoadChapter chapterOf(const RoadLevel& level) const {
        for (const RoadChapter& c : recordsOf<RoadChapter>(view->array()))
            for (const RoadLevel& l : c.levels())
                if (l == level) return c;
        return RoadChapter();
    }
    void learn(HomeButton* b) const { ctl().decideData(b, b->btnData, PControlData::LEARN); }
};

} // namespace rig
