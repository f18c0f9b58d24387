/*
 * Builds and lays out the game screen and shows what the shared ControlGame orders through
 * IGameScreen: tiles, hint, result panel and red flash. The constructor registers the screen, then
 * starts the game at once if the description was dismissed before, or else when the description
 * sends START_GAME. setAc() replaces the cells and lays them out; resizeEvent() places the fixed
 * parts first and then the grid. The destructor reports the screen gone.
 */
#include "phonetics/KanaGame.h"

#include "core/Config.h"
#include "phonetics/ControlGame.h"
#include "phonetics/CustomGameRender.h"
#include "phonetics/GameDescribe.h"
#include "phonetics/GameOverGroup.h"
#include "phonetics/GameTips.h"
#include "shell/CloseBtn.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>
#include <QtMath>

// The rectangle round the grid that flashes red after a wrong pick; it takes no taps.
class KanaGame::Flash : public QWidget, public IGameFade {
public:
    explicit Flash(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setFadeOpacity(double o) override {
        opacity = o;
        update();
    }
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        if (opacity <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(opacity);
        QColor fill = Style::wrong;
        // The painter's opacity multiplies this alpha: at 0.5 the fill covers about 8 percent and
        // the border 50. The inset of 2 below keeps the border, 4 wide, inside the widget.
        fill.setAlpha(40);
        p.setBrush(fill);
        p.setPen(QPen(Style::wrong, 4));
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 16, 16);
    }
};

KanaGame::KanaGame(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("KanaGame"));
    m_tip = new QLabel(
        Config::language().text({QStringLiteral("fifth"), QStringLiteral("main"), QStringLiteral("game"),
                                 QStringLiteral("tip"), QStringLiteral("eight")}),
        this);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setWordWrap(true);
    m_tip->setStyleSheet(QStringLiteral("color:%1").arg(Style::css(Style::textMuted)));
    closeArea = new QWidget(this);
    closeArea->setObjectName(QStringLiteral("closeArea"));
    auto* cross = new CloseBtn(closeArea);
    cross->setLineColor(Style::textMuted);
    // The cross lets taps through to closeArea, which is larger and carries the tracker.
    cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TapTracker(closeArea, [this] { dispatchClose(); });
    game = new QWidget(this);
    game->setObjectName(QStringLiteral("game"));
    m_wrongRect = new Flash(this);
    resultGroup = new GameTips(this);
    resultGroup->hide();
    gameOverGroup = new GameOverGroup(this);
    gameOverGroup->hide();
    gameTips = new GameDescribe(this);
    gameTips->addEventListener(
        GameDescribe::START_GAME,
        [this](Event&) {
            gameTips->hide();
            startGame();
        },
        this);

    // The registration comes after the parts are built and before startGame(), so that a call from
    // the rules finds the grid and panels in place.
    ControlGame::getInstance().addListener(static_cast<IGameScreen*>(this));
    if (GameDescribe::isDismissed()) {
        gameTips->hide();
        startGame();
    } else {
        gameTips->show();
    }
}

KanaGame::~KanaGame() {
    // The instance is shared and not owned by the screen, so it has to hear of the end while the
    // screen still exists.
    ControlGame::getInstance().screenGone(this);
}

QWidget* KanaGame::wrongRectWidget() const {
    return m_wrongRect;
}

IGameFade& KanaGame::wrongRect() {
    return *m_wrongRect;
}

void KanaGame::startGame() {
    ControlGame::getInstance().continueGame();
}

void KanaGame::backClean() {
    ControlGame::getInstance().cleanAll();
}

void KanaGame::setAc(const QList<LessonLine>& items) {
    ac = ControlGame::buildTiles(items);
    // The old cells are deleted at once, so a pointer to a cell, or a reference to its fades, is
    // dead after this call. The new cells follow the order of `ac`.
    qDeleteAll(m_cells);
    m_cells.clear();
    for (const GameTile& tile : std::as_const(ac)) {
        auto* cell = new CustomGameRender(game);
        cell->setData(tile);
        // A child added to a parent that is already visible stays hidden until it is shown.
        cell->show();
        m_cells.append(cell);
    }
    layoutGrid();
}

void KanaGame::setGameVisible(bool visible) {
    game->setVisible(visible);
}

void KanaGame::showTips(const LessonLine& item) {
    resultGroup->setTips(item);
    resultGroup->show();
    resultGroup->raise();
}

void KanaGame::hideTips() {
    resultGroup->hide();
}

void KanaGame::showGameOver(const QString& text, int wrongCount) {
    resultGroup->hide();
    gameOverGroup->setResultLable(text, wrongCount);
    gameOverGroup->show();
    gameOverGroup->raise();
}

void KanaGame::showEvent(QShowEvent*) {
    // The constructor has registered the screen already, so addListener() must bear the same
    // screen more than once.
    ControlGame::getInstance().addListener(static_cast<IGameScreen*>(this));
    game->show();
    gameOverGroup->hide();
}

void KanaGame::hideEvent(QHideEvent*) {
    game->show();
    gameOverGroup->hide();
}

void KanaGame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(0xff, 0xf6, 0xec));
    back.setColorAt(1, QColor(0xe8, 0xf1, 0xff));
    p.fillRect(rect(), back);
}

void KanaGame::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const double unit = Style::phoneUnit(w, h);
    const int bar = Style::topBarHeight(int(unit));
    closeArea->setGeometry(0, qRound(0.02 * h), bar + 16, bar);
    if (auto* cross = closeArea->findChild<CloseBtn*>()) cross->setGeometry(16, bar / 4, bar / 2, bar / 2);
    m_tip->setFont(Style::font(0.034 * unit));
    m_tip->setGeometry(bar + 16, qRound(0.02 * h), w - bar - 32, bar);
    // The hint sits under the grid so that it never covers a tile.
    const int hintH = qRound(0.2 * h);
    const int gridTop = closeArea->geometry().bottom() + qRound(0.02 * h);
    const int gridBottom = h - hintH - qRound(0.03 * h);
    const int side = qRound(0.04 * w);
    game->setGeometry(side, gridTop, w - 2 * side, gridBottom - gridTop);
    m_wrongRect->setGeometry(game->geometry().adjusted(-6, -6, 6, 6));
    const int hintW = qMin(w - 2 * side, qRound(1.4 * unit));
    resultGroup->setGeometry((w - hintW) / 2, gridBottom + qRound(0.015 * h), hintW, hintH);
    // The panels leave the close cross's strip free: it closes the game in any state.
    const QRect below(0, closeArea->geometry().bottom() + 1, w, h - closeArea->geometry().bottom() - 1);
    gameOverGroup->setGeometry(below);
    gameTips->setGeometry(below);
    layoutGrid();
}

void KanaGame::layoutGrid() {
    // A resize can come before the first setAc(), when there is nothing to place.
    if (m_cells.isEmpty() || game->width() <= 0) return;
    const int n = int(m_cells.size());
    // Four columns on a phone, six where the screen is wider.
    const int cols = double(width()) / qMax(1, height()) < 0.62 ? 4 : 6;
    // Rounds up, so a partly filled last row counts: 20 tiles in 6 columns give 4 rows.
    const int rows = (n + cols - 1) / cols;
    const double gap = 0.018 * game->width();
    const double cw = (game->width() - gap * (cols - 1)) / cols;
    // Tiles are three quarters as high as wide, or lower where the rows would not fit. In a 460 by
    // 690 grid, 20 tiles in 4 columns are about 109 by 82; their 5 rows take 441 with the gaps, so
    // the block starts at about 124 to stand centred.
    const double ch = qMin(0.75 * cw, (game->height() - gap * (rows - 1)) / rows);
    const double top = (game->height() - (rows * ch + gap * (rows - 1))) / 2;
    for (int i = 0; i < n; ++i) {
        const int r = i / cols, c = i % cols;
        m_cells[i]->setGeometry(qRound(c * (cw + gap)), qRound(top + r * (ch + gap)), qRound(cw), qRound(ch));
    }
}
