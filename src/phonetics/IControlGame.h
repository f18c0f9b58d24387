#pragma once
// How the game's rules tell the screen and the tapped tiles the outcome of an attempt.
class IControlGame {
public:
    virtual ~IControlGame() = default;
    virtual void showWrong() = 0;
    virtual void showRight() = 0;
};

/// A part of the game screen that the rules fade (a tile's highlight or label, the rectangle
/// that flashes after a wrong pick): the fade sets its opacity, from 1 down to 0.
class IGameFade {
public:
    virtual ~IGameFade() = default;
    virtual void setFadeOpacity(double opacity) = 0;
};
