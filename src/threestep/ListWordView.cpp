/*
 * Runs the word-order exercise on screen: shows a line's picture and word board, plays its sound
 * with a progress bar and hands the finished answer to the estimate group. The position and the
 * answer live in m_core; a chosen word goes there and refreshAnswer() shows the result. showLine()
 * opens a line, confirm() swaps the board for the estimate group, and that group's end event
 * selects replay, next or finish. playLine() drops the old sound and timer before making new ones,
 * and m_isStop decides what a tap on the picture does.
 */
#include "threestep/ListWordView.h"

#include "core/Config.h"
#include "platform/Platform.h"
#include "shell/NewButton.h"
#include "shell/PaintedWidget.h"
#include "shell/PictureBox.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "threestep/CustomEvent.h"
#include "threestep/WordChooseGroup.h"
#include "threestep/WordEstimateGroup.h"

#include <QLabel>
#include <QPainter>

using namespace ThreeStep;

namespace {
/// The tick that moves the bar while the line plays (about one display frame).
constexpr int kFrameMs = 16;
const QColor kBarTrack{0xDD, 0xE4, 0xEE};
const QColor kBar{0x1F, 0x96, 0xD8};
} // namespace

ListWordView::ListWordView(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("ListWordView"));
    pictureGroup = new PictureBox(this);
    pictureGroup->setObjectName(QStringLiteral("pictureGroup"));
    pictureGroup->setCornerShare(0.04);
    controlGroup = new QWidget(this);
    controlGroup->setObjectName(QStringLiteral("controlGroup"));
    controlGroup->setCursor(Qt::PointingHandCursor);
    controlImg = new PictureBox(controlGroup);
    controlImg->setSource(kStopPicture);
    controlImg->hide();
    new TapTracker(controlGroup, [this] { pictureTapped(); });

    // The rate is clamped while painting, so a position beyond the sound's length cannot draw past
    // the track. A radius of half the height gives round ends.
    progressGroup = new PaintedWidget(this, [this](QPainter& p, const QWidget& w) {
        const double r = w.height() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(kBarTrack);
        p.drawRoundedRect(QRectF(w.rect()), r, r);
        p.setBrush(kBar);
        p.drawRoundedRect(QRectF(0, 0, w.width() * qBound(0.0, m_progress, 1.0), w.height()), r, r);
    });
    progressGroup->setObjectName(QStringLiteral("progressGroup"));

    wordChooseGroup = new QWidget(this);
    wordChooseGroup->setObjectName(QStringLiteral("wordChooseGroup"));
    answerLabel = new QLabel(wordChooseGroup);
    answerLabel->setAlignment(Qt::AlignCenter);
    answerLabel->setWordWrap(true);
    answerLabel->setTextFormat(Qt::PlainText);
    answerLabel->setStyleSheet(
        QStringLiteral("color: %1; background: white; border-radius: 6px;").arg(Style::css(Style::text)));
    wordGroup = new WordChooseGroup(wordChooseGroup);
    wordGroup->setObjectName(QStringLiteral("wordGroup"));
    wordGroup->addEventListener(CustomEvent::CHOOSE_WORD, [this](Event& e) {
        if (auto* c = dynamic_cast<CustomEvent*>(&e)) {
            m_core.choose(c->chooseWord);
            refreshAnswer();
        }
    });
    startOverBtn = new NewButton(wordChooseGroup);
    startOverBtn->setObjectName(QStringLiteral("startOver"));
    startOverBtn->setButtonText(QStringLiteral("重新选择"));
    startOverBtn->setColors(QColor(0xFF, 0x99, 0x33), QColor(0xD9, 0x7A, 0x1F));
    startOverBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { startOver(); });
    sureBtn = new NewButton(wordChooseGroup);
    sureBtn->setObjectName(QStringLiteral("sure"));
    sureBtn->setButtonText(QStringLiteral("确认"));
    sureBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { confirm(); });

    estimateGroup = new WordEstimateGroup(this);
    estimateGroup->hide();
    estimateGroup->addEventListener(CustomEvent::END_WORD_CHOOSE, this, &ListWordView::onEndWordChoose);
    refreshAnswer();
}

// The timer's callback uses this object, so it must be cancelled before the object goes.
ListWordView::~ListWordView() {
    endTick();
}

// False while a sound is still loading, because the timer starts only in onLoaded.
bool ListWordView::isPlaying() const {
    return m_sound && m_tick;
}

void ListWordView::start(const ArrayPtr& msArray, const ArrayPtr& pvArray) {
    if (!m_core.start(msArray, pvArray)) {
        // No usable line: no picture, no board, nothing plays.
        pictureGroup->setSource(QString());
        wordGroup->clean();
        return;
    }
    showLine();
}

void ListWordView::showLine() {
    const QString picture = m_core.currentPicture();
    pictureGroup->setAddress(picture);
    wordGroup->setAc(m_core.wordArray);
    refreshAnswer();
    // The line counts as running from here, even while its sound loads, so a tap on the picture
    // stops it instead of starting it again.
    setStopped(false);
    playLine();
}

void ListWordView::playLine() {
    // Dropping the old player and its timer first keeps two lines from sounding or moving the bar
    // together.
    m_sound.reset();
    endTick();
    setProgress(0);
    const QString mp3 = m_core.currentLine().mp3();
    // A line without a sound gets no player, and the bar stays at 0.
    if (mp3.isEmpty()) return;
    m_sound = Platform::createSoundOutput();
    SoundOutput* sound = m_sound.get();
    sound->onLoaded = [this, sound] {
        // Ignores a late callback from a player that is no longer the one held.
        if (sound != m_sound.get()) return;
        sound->play(1);
        // One timer at most, even if the sound reports loading twice.
        if (!m_tick) m_tick = Platform::scheduler().repeat(kFrameMs, [this] { tick(); });
    };
    sound->onEnded = [this, sound] {
        if (sound != m_sound.get()) return;
        setStopped(true);
        setProgress(1);
        endTick();
    };
    // A sound that cannot be loaded plays nothing: the overlay stays hidden, the bar still.
    sound->onError = [](const QString&) {};
    // Called after the callbacks are set, so a result reported at once is not lost.
    sound->load(SoundPlayerCore::resolveAddress(mp3));
}

void ListWordView::tick() {
    if (!m_sound) return endTick();
    const qint64 length = m_sound->length();
    const qint64 position = m_sound->position();
    // Position 1500 of 6000 gives 0.25. A length of 0 gives 0 instead of a division by zero.
    setProgress(length > 0 ? double(position) / double(length) : 0);
    // The end is also noticed by position, without waiting for onEnded. Both paths set the same
    // state, so it does no harm if both run.
    if (length > 0 && position >= length) {
        setStopped(true);
        setProgress(1);
        endTick();
    }
}

void ListWordView::endTick() {
    if (m_tick) Platform::scheduler().cancel(m_tick);
    // 0 means no timer; onLoaded and isPlaying() rely on it.
    m_tick = 0;
}

// Discards the player instead of pausing it, so the next tap plays the line from its beginning.
void ListWordView::stopMp3() {
    setStopped(true);
    endTick();
    if (m_sound) m_sound->stop();
    m_sound.reset();
}

void ListWordView::setStopped(bool stopped) {
    m_isStop = stopped;
    controlImg->setVisible(stopped);
}

void ListWordView::setProgress(double rate) {
    m_progress = rate;
    progressGroup->update();
}

void ListWordView::pictureTapped() {
    if (!m_core.hasLine()) return;
    // The same tap area stops a running line and replays a stopped one.
    if (!m_isStop) {
        stopMp3();
        return;
    }
    setStopped(false);
    playLine();
}

// Resets the board and the answer but leaves the sound alone, so a line that is playing goes on.
void ListWordView::startOver() {
    if (!m_core.hasLine()) return;
    wordGroup->refreshBegin();
    m_core.clearAnswer();
    refreshAnswer();
}

void ListWordView::confirm() {
    if (!m_core.hasLine()) return;
    stopMp3();
    wordGroup->nextClean();
    // An incomplete or empty answer is passed on too; nothing here requires all words to be used.
    estimateGroup->startContrast(m_core.correctAnswer, m_core.estimateSub, m_core.localAnswer);
    // The core still stands on the judged line; it moves only when "wordNext" arrives.
    estimateGroup->setNextImg(m_core.isLastLine() ? QStringLiteral("finish") : QStringLiteral("next"));
    wordChooseGroup->hide();
    estimateGroup->show();
    estimateGroup->raise();
}

void ListWordView::onEndWordChoose(CustomEvent& event) {
    const QString what = event.endWordChoose;
    // The old answer goes for every outcome, since replay and finish keep the same line and would
    // otherwise add to it.
    m_core.clearAnswer();
    refreshAnswer();
    estimateGroup->hide();
    wordChooseGroup->show();
    if (what == QLatin1String("wordReplay")) {
        setStopped(false);
        Config::isReplay = true;
        wordGroup->resetting();
        playLine();
    } else if (what == QLatin1String("wordNext")) {
        setStopped(false);
        Config::isReplay = false;
        // goToNext() has already moved and shuffled when showLine() reads the core. If there is no
        // further line, the current one stays.
        if (m_core.goToNext()) showLine();
    } else if (what == QLatin1String("wordFinish")) {
        // Stays on the last line with the stop picture showing, so a tap there plays it again.
        setStopped(true);
        Config::isReplay = true;
        wordGroup->resetting();
    }
}

void ListWordView::cleanAll() {
    stopMp3();
    Config::isReplay = false;
    // Must follow stopMp3(), which shows the stop picture; this hides it again for the next visit.
    setStopped(false);
    // Releases the copied lesson, so the next start() copies the one it is given. It comes before
    // refreshAnswer(), which then shows the hint.
    m_core.close();
    pictureGroup->setSource(QString());
    wordGroup->clean();
    refreshAnswer();
    estimateGroup->hide();
    wordChooseGroup->show();
    setProgress(0);
}

void ListWordView::refreshAnswer() {
    answerLabel->setText(m_core.wordLabel.isEmpty() ? QStringLiteral("听一听，按顺序点出听到的词")
                                                    : m_core.wordLabel);
}

void ListWordView::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void ListWordView::layoutAll() {
    const int w = width(), h = height();
    const int side = int(0.022 * w);
    const int inner = w - 2 * side;
    // At most half as high as wide, and at most 30% of the height. For 400 x 800, inner is 384 and
    // the height is min(192, 240) = 192.
    const int picH = qMin(int(0.5 * inner), int(0.3 * h));
    pictureGroup->setGeometry(side, int(0.02 * h), inner, picH);
    // Lies exactly over the picture, so the whole picture takes the tap. The stop picture is its
    // child and is centred in its coordinates.
    controlGroup->setGeometry(pictureGroup->geometry());
    const int ctl = int(0.4 * picH);
    controlImg->setGeometry((inner - ctl) / 2, (picH - ctl) / 2, ctl, ctl);
    const int barY = pictureGroup->geometry().bottom() + int(0.015 * h);
    // At least 4 pixels, so the bar stays visible in a low window.
    progressGroup->setGeometry(side, barY, inner, qMax(4, int(0.008 * h)));
    const int areaY = progressGroup->geometry().bottom() + int(0.02 * h);
    const QRect area(side, areaY, inner, h - areaY - int(0.02 * h));
    // The board and the estimate group share one area; confirm() and onEndWordChoose() show one
    // and hide the other.
    wordChooseGroup->setGeometry(area);
    estimateGroup->setGeometry(area);
    const double unit = Style::phoneUnit(w, Config::screenHeight());
    const int answerH = int(0.14 * unit);
    answerLabel->setFont(Style::font(0.045 * unit));
    answerLabel->setGeometry(0, 0, inner, answerH);
    const int buttonH = int(0.12 * unit);
    wordGroup->setMetrics(0.05 * unit, 0.1 * unit);
    // Takes what the answer and the buttons leave. A unit of 400 gives an answer of 56, buttons of
    // 48 and a gap of 16 both above and below the words.
    wordGroup->setGeometry(0, answerH + int(0.04 * unit), inner,
                           area.height() - answerH - buttonH - int(0.08 * unit));
    const int bw = int(0.4 * inner);
    // Each button takes 40% of the width with a 5% margin outside, which leaves about 10% between
    // them.
    startOverBtn->setGeometry(int(0.05 * inner), area.height() - buttonH, bw, buttonH);
    sureBtn->setGeometry(inner - bw - int(0.05 * inner), area.height() - buttonH, bw, buttonH);
}
