#pragma once
// What the game's rules need of the game screen: its tiles, its grid area, the rectangle that
// flashes after a wrong pick, the hint, the result panel and its close notice.
#include "phonetics/IControlGame.h"

#include <QList>
#include <QString>

class LessonLine;

class IGameScreen : public IControlGame {
public:
    /// Builds the tiles of a game from the items (ControlGame::buildTiles).
    virtual void setAc(const QList<LessonLine>& items) = 0;
    /// How many tiles the game has.
    virtual int tileCount() const = 0;
    virtual void setGameVisible(bool visible) = 0;
    virtual IGameFade& wrongRect() = 0;
    /// Shows the hint, filled from the item.
    virtual void showTips(const LessonLine& item) = 0;
    virtual void hideTips() = 0;
    /// Shows the result panel with its text and the stars for the wrong picks.
    virtual void showGameOver(const QString& text, int wrongCount) = 0;
    /// Dispatches "closeEvent"; the owner then closes the screen.
    virtual void dispatchClose() = 0;
};
