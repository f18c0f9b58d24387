#pragma once
// What the game's rules need of a tile on the screen.
#include "phonetics/GameTile.h"
#include "phonetics/IControlGame.h"

class IGameTileView : public IControlGame {
public:
    virtual const GameTile& data() const = 0;
    /// The tile's highlight, shown while it is tapped.
    virtual IGameFade& selectRect() = 0;
    virtual IGameFade& labelTxt() = 0;
};
