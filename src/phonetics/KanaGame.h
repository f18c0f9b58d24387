#pragma once
// The full-screen panel of the sound-matching game: a grid of text tiles under a close cross,
// with the hint, the result panel and (before the first game, unless the learner chose not to
// see it again) the rules page above them. Taps on tiles go to the rules (ControlGame), which
// judge them and drive this screen. The close cross and the Back key dispatch "closeEvent" in
// any state; the owner then calls backClean() and removes the screen.
#include "phonetics/GameTile.h"
#include "phonetics/IGameScreen.h"
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

#include <QList>

class CustomGameRender;
class GameDescribe;
class GameOverGroup;
class GameTips;
class QLabel;

class KanaGame : public DispatcherWidget, public IBackClean, public IAndroidBack, public IGameScreen {
public:
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    /// Registers with the rules and shows the rules page, or starts a game at once when the
    /// learner chose not to see the rules again.
    explicit KanaGame(QWidget* parent = nullptr);
    ~KanaGame() override;

    // IGameScreen
    void setAc(const QList<LessonLine>& items) override;
    int tileCount() const override { return int(ac.size()); }
    void setGameVisible(bool visible) override;
    IGameFade& wrongRect() override;
    void showTips(const LessonLine& item) override;
    void hideTips() override;
    void showGameOver(const QString& text, int wrongCount) override;
    void dispatchClose() override { dispatchEvent(CLOSE_EVENT); }
    // The screen takes no part in an attempt's outcome.
    void showWrong() override {}
    void showRight() override {}

    void startGame();
    void backClean() override;
    void androidBack() override { dispatchClose(); }

    /// The tiles of the current game.
    QList<GameTile> ac;
    QList<CustomGameRender*> cells() const { return m_cells; }
    QWidget* game = nullptr;
    GameTips* resultGroup = nullptr;
    GameOverGroup* gameOverGroup = nullptr;
    GameDescribe* gameTips = nullptr;
    QWidget* closeArea = nullptr;
    QWidget* wrongRectWidget() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Flash;
    void layoutGrid();

    QList<CustomGameRender*> m_cells;
    Flash* m_wrongRect = nullptr;
    QLabel* m_tip = nullptr;
};
