#include "phonetics/ControlGame.h"

#include "core/Config.h"
#include "core/Random.h"
#include "core/Singleton.h"
#include "core/Store.h"
#include "platform/Platform.h"
#include "shell/CustomPlayMp3.h"
#include "shell/CustomPlayMp3Back.h"

#include <utility>

namespace {
// Frames of a fade, on the scheduler's clock.
constexpr int kFadeFrameMs = 16;

QString gameText(const char* key) {
    return Config::language().text(QStringLiteral("game"), QString::fromLatin1(key));
}
} // namespace

ControlGame::ControlGame(Token) {}

ControlGame::~ControlGame() {
    stopFade(false);
}

ControlGame& ControlGame::getInstance() {
    return Singleton<ControlGame>::get(Token{});
}

void ControlGame::addListener(IGameScreen* screen) {
    m_tapped.clear();
    m_gameGroup = screen;
    CustomPlayMp3Back::getStance().controlVolume(kMusicVolume);
    estimateResult();
}

void ControlGame::addListener(IGameTileView* tile) {
    m_tapped.append(tile);
    estimateResult();
}

void ControlGame::continueGame(IGameScreen* screen) {
    if (screen) m_gameGroup = screen;
    init();
    if (!m_gameGroup) return;
    m_gameGroup->setAc(localAc);
    m_gameGroup->setGameVisible(true);
    m_startMs = Platform::scheduler().now();
    if (Config::isOpenMusic()) CustomPlayMp3Back::getStance().playMp3(BACK_MUSIC);
}

void ControlGame::continueLearn() {
    if (m_gameGroup) m_gameGroup->dispatchClose();
}

void ControlGame::cleanAll() {
    init();
}

void ControlGame::screenGone(IGameScreen* screen) {
    if (screen != m_gameGroup || !screen) return;
    stopFade(false); // its tiles are going with it
    m_gameGroup = nullptr;
    init();
}

void ControlGame::init() {
    stopFade(true);
    m_tapped.clear();
    CustomPlayMp3Back::getStance().cleanMp3();
    m_rightNum = 0;
    m_wrongNum = 0;
}

void ControlGame::estimateResult() {
    if (m_tapped.size() < 2) return;
    const GameTile& first = m_tapped.first()->data();
    const GameTile& last = m_tapped.last()->data();
    if (!first.belongsWith(last))
        showWrong();
    else if (m_tapped.size() >= 3)
        showRight();
}

void ControlGame::showWrong() {
    if (!m_gameGroup) return;
    QList<IGameFade*> targets{&m_gameGroup->wrongRect()};
    for (IGameTileView* tile : std::as_const(m_tapped))
        targets.append(&tile->selectRect());
    m_gameGroup->showWrong();
    for (IGameTileView* tile : std::as_const(m_tapped))
        tile->showWrong();
    playFade(kWrongFadeMs, targets);
    m_gameGroup->showTips(m_tapped.first()->data().partentObj);
    m_tapped.clear();
    ++m_wrongNum;
}

void ControlGame::showRight() {
    if (!m_gameGroup) return;
    m_gameGroup->hideTips();
    QList<IGameFade*> targets;
    for (IGameTileView* tile : std::as_const(m_tapped)) {
        targets.append(&tile->selectRect());
        targets.append(&tile->labelTxt());
    }
    for (IGameTileView* tile : std::as_const(m_tapped))
        tile->showRight();
    playFade(kRightFadeMs, targets);
    m_tapped.clear();
    ++m_rightNum;
    if (m_rightNum == unsigned(m_gameGroup->tileCount() / 3) && m_gameGroup->tileCount() % 3 == 0) {
        CustomPlayMp3Back::getStance().stopMp3Sound();
        estimateGameOver();
    } else {
        CustomPlayMp3::getStance().playMp3(MATCH_SOUND);
    }
}

void ControlGame::estimateGameOver() {
    Store& store = Config::per();
    const Value stored = store.getProperty(localRecordStr);
    const qint64 best = stored.isNumber() ? qint64(stored.toNumber()) : 0;
    if (m_wrongNum == 0) {
        CustomPlayMp3::getStance().playMp3(FINISH_SOUND);
        m_endMs = Platform::scheduler().now();
        const qint64 taken = qMax<qint64>(0, (m_endMs - m_startMs) / 1000);
        const QString time = timeText(taken);
        QString text;
        if (best > 0) {
            if (taken < best) {
                text = gameText("a") + time;
                store.setProperty(localRecordStr, Value(taken));
                store.save();
            } else {
                text = gameText("b") + time;
            }
        } else {
            text = gameText("c") + QLatin1Char('\n') + gameText("b") + time;
            store.setProperty(localRecordStr, Value(taken));
            store.save();
        }
        m_gameGroup->showGameOver(text, 0);
    } else {
        CustomPlayMp3::getStance().playMp3(NORMAL_SOUND);
        m_gameGroup->showGameOver(gameText("d"), int(m_wrongNum));
    }
}

void ControlGame::playFade(int durationMs, const QList<IGameFade*>& targets) {
    // A new flash while one runs: what the running one fades ends faded, as it would have.
    stopFade(true);
    m_fadeTargets = targets;
    m_fadeDuration = durationMs;
    m_fadeStart = Platform::scheduler().now();
    for (IGameFade* t : std::as_const(m_fadeTargets))
        t->setFadeOpacity(1);
    m_fadeTimer = Platform::scheduler().repeat(kFadeFrameMs, [this] { fadeStep(); });
}

void ControlGame::fadeStep() {
    const qint64 elapsed = Platform::scheduler().now() - m_fadeStart;
    const double opacity =
        m_fadeDuration > 0 ? qBound(0.0, 1.0 - double(elapsed) / m_fadeDuration, 1.0) : 0.0;
    const QList<IGameFade*> targets = m_fadeTargets;
    if (opacity <= 0) stopFade(false);
    for (IGameFade* t : targets)
        t->setFadeOpacity(opacity);
}

void ControlGame::stopFade(bool jumpToEnd) {
    if (m_fadeTimer) Platform::scheduler().cancel(m_fadeTimer);
    const QList<IGameFade*> targets = std::exchange(m_fadeTargets, {});
    if (jumpToEnd && m_fadeTimer)
        for (IGameFade* t : targets)
            t->setFadeOpacity(0);
    m_fadeTimer = 0;
}

QList<GameTile> ControlGame::buildTiles(const QList<LessonLine>& items) {
    QList<LessonLine> chosen;
    if (items.size() > kMaxItems) {
        QList<int> left;
        for (int i = 0; i < items.size(); ++i)
            left.append(i);
        for (int n = 0; n < kMaxItems; ++n)
            chosen.append(items.at(left.takeAt(Random::below(int(left.size())))));
    } else {
        chosen = items;
    }
    QList<GameTile> tiles;
    for (const LessonLine& item : std::as_const(chosen)) {
        const QStringList texts = item.practiseTxt().split(QLatin1Char('*'));
        for (const QString& t : texts)
            tiles.append(GameTile{t, item});
    }
    QList<GameTile> shuffled;
    shuffled.reserve(tiles.size());
    while (!tiles.isEmpty())
        shuffled.append(tiles.takeAt(Random::below(int(tiles.size()))));
    return shuffled;
}

QString ControlGame::timeText(qint64 seconds) {
    seconds = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ControlGame::starPicture(unsigned wrongCount) {
    static const char* const names[] = {"star.png",    "starFour.png", "starFour.png", "starThree.png",
                                        "starTwo.png", "starOne.png",  "starEmpty.png"};
    return QStringLiteral("Asset/Game/GamePicture/") + QLatin1String(names[qMin(wrongCount, 6u)]);
}
