#pragma once
// The rules of the sound-matching game. The learner taps the three tiles of one item after
// another; a tile of another item makes the attempt wrong at once (it flashes, the hint
// explains the first tile's item, a wrong pick counts), three tiles of one item in any order
// are a match (they fade out). When every item is matched the game is over: a game without a
// wrong pick is timed, and a time below the sound's best time (or the first time) is kept in
// the store under `localRecordStr`.
//
// ControlGame has no view: it drives the screen and the tapped tiles through IGameScreen and
// IGameTileView. The game is timed on the scheduler's clock, which is monotonic, so changing
// the device's clock never gives a negative or wrapped time. Flashes and fades run on the
// scheduler too, one fade at a time.
#include "core/records/LessonLine.h"
#include "phonetics/IGameScreen.h"
#include "phonetics/IGameTileView.h"

#include <QList>
#include <QString>

class ControlGame {
    struct Token {
        explicit Token() = default;
    };

public:
    static inline const QString BACK_MUSIC = QStringLiteral("Asset/Game/Music/6.mp3");
    static inline const QString MATCH_SOUND = QStringLiteral("Asset/Game/Music/2.mp3");
    static inline const QString FINISH_SOUND = QStringLiteral("Asset/Game/Music/finish.mp3");
    static inline const QString NORMAL_SOUND = QStringLiteral("Asset/Game/Music/normal.mp3");
    /// The most items one game shows.
    static constexpr int kMaxItems = 12;
    static constexpr int kWrongFadeMs = 500;
    static constexpr int kRightFadeMs = 1000;
    static constexpr double kMusicVolume = 0.5;

    explicit ControlGame(Token);
    ~ControlGame();
    static ControlGame& getInstance();

    /// The items of the game (lesson lines with `practiseTxt` and an optional `lSub`) and the
    /// store key of the best time ("kanaGame" + sound index + "score"), set by the controller.
    QList<LessonLine> localAc;
    QString localRecordStr;

    /// Registers the game screen: it becomes the screen driven, the attempt is emptied and the
    /// music's volume is set to 0.5.
    void addListener(IGameScreen* screen);
    /// Registers a tapped tile and judges the attempt.
    void addListener(IGameTileView* tile);
    /// Starts a game (the first one, and every new one); a screen given becomes the screen.
    void continueGame(IGameScreen* screen = nullptr);
    /// Asks the screen to close ("closeEvent").
    void continueLearn();
    /// Ends the game under way: the fade stops, the music stops and is released, counters 0.
    void cleanAll();
    /// The screen is going away: forgets it (and ends its game) when it is the one driven.
    void screenGone(IGameScreen* screen);

    void showRight();
    void showWrong();

    unsigned rightNum() const { return m_rightNum; }
    unsigned wrongNum() const { return m_wrongNum; }
    /// The tiles of the attempt under way, in tap order.
    const QList<IGameTileView*>& tapped() const { return m_tapped; }
    IGameScreen* gameGroup() const { return m_gameGroup; }
    bool isFading() const { return m_fadeTimer != 0; }

    /// The tiles of a game: at most kMaxItems items (drawn at random when there are more,
    /// in draw order), each text of an item a tile, all tiles shuffled.
    static QList<GameTile> buildTiles(const QList<LessonLine>& items);
    /// A time in whole seconds as minutes and seconds, at least two digits each ("02:05").
    static QString timeText(qint64 seconds);
    /// The package path of the stars picture for a number of wrong picks.
    static QString starPicture(unsigned wrongCount);

private:
    void init();
    void estimateResult();
    void estimateGameOver();
    void playFade(int durationMs, const QList<IGameFade*>& targets);
    /// Stops the fade; jumpToEnd: what it fades ends at opacity 0.
    void stopFade(bool jumpToEnd);
    void fadeStep();

    IGameScreen* m_gameGroup = nullptr;
    QList<IGameTileView*> m_tapped;
    unsigned m_rightNum = 0;
    unsigned m_wrongNum = 0;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;

    int m_fadeTimer = 0;
    qint64 m_fadeStart = 0;
    int m_fadeDuration = 0;
    QList<IGameFade*> m_fadeTargets;
};
