/*
 * Builds and runs the lesson panel for one sound. The constructor makes each fixed part before the
 * lesson is known. creationComplete() then fills them from phoneticData, deletes the explanation
 * or video area that has no content, and adds a row per example word. Taps on the sound rows
 * choose an mp3 for the PlayRecordCompare host and switch the state it shares with the control,
 * while word, video and button taps bring the host to rest. layoutChildren() places everything
 * from the panel's size and runs again on each resize.
 */
#include "phonetics/LearnKana.h"

#include "core/Config.h"
#include "core/TextTable.h"
#include "core/records/LessonLine.h"
#include "phonetics/PhonetciControl.h"
#include "phonetics/PhoneticVideoGroup.h"
#include "phonetics/WordRender.h"
#include "shell/AndroidMethod.h"
#include "shell/CloseBtn.h"
#include "shell/CustomPlayMp3.h"
#include "shell/EstimateView.h"
#include "shell/NewButton.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "textbook/ScreenChrome.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QPainter>

namespace {

// An empty table entry counts as missing and gives the fallback. Texts are read once, while the
// panel is being set up, so a later language change does not reach them.
QString tableText(const QString& key, const QString& fallback) {
    const QString t = Config::language().text(QStringLiteral("phonetic"), key);
    return t.isEmpty() ? fallback : t;
}

QLabel* plainLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // Mouse events pass through the label, so a tap on a card's text still reaches the card's
    // tracker.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

/// A tappable card of the sound rows.
QWidget* soundCard(QWidget* parent, QLabel** label, std::function<void()> onTap) {
    auto* card = new QWidget(parent);
    // The style sheet selects by this name, which keeps the border and background off the label
    // inside the card.
    card->setObjectName(QStringLiteral("soundCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#soundCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(Style::css(Style::wordBubble), Style::css(Style::wordBubbleBorder)));
    card->setCursor(Qt::PointingHandCursor);
    *label = plainLabel(card);
    (*label)->setAlignment(Qt::AlignCenter);
    new TapTracker(card, std::move(onTap));
    return card;
}

} // namespace

LearnKana::LearnKana(Hooks hooks, QWidget* parent) : DispatcherWidget(parent), m_hooks(std::move(hooks)) {
    closeArea = new QWidget(this);
    closeArea->setCursor(Qt::PointingHandCursor);
    closeBtn = new CloseBtn(closeArea);
    // The cross ignores the mouse so that the whole closeArea square, not just the drawn cross,
    // takes the tap.
    closeBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    new TapTracker(closeArea, [this]() { backClose(); });
    titleLabel = plainLabel(this);
    titleLabel->setAlignment(Qt::AlignCenter);

    uiScroller = new TouchScrollArea(this);
    uiList = uiScroller->content();

    describeGroup = new QWidget(uiList);
    describeHead = heading(tableText(QStringLiteral("a"), QStringLiteral("发音技巧")), describeGroup);
    describeLabel = plainLabel(describeGroup);

    videoGroup = new QWidget(uiList);
    videoHead = heading(tableText(QStringLiteral("b"), QStringLiteral("教学视频")), videoGroup);
    videoUi = new PhoneticVideoGroup(videoGroup);
    videoUi->onTap = [this]() { videoTapped(); };

    pRow = soundCard(uiList, &pSub, [this]() { modelRowTapped(); });
    dRow = soundCard(uiList, &dSub, [this]() { secondRowTapped(); });

    controlPhonetic = new PhonetciControl(uiList);
    controlPhonetic->permitted = m_hooks.permitted;
    controlPhonetic->state.requestPermission = m_hooks.requestPermission;
    // The host works on the control's state, so the control must exist first. The notice handler
    // below goes through m_host and is therefore set after it.
    m_host = std::make_unique<PlayRecordCompare>(controlPhonetic->state, m_hooks.recorder, m_hooks.keep);
    controlPhonetic->state.notice = [this](const QString& s) { m_host->onNotice(s); };
    m_host->nothingRecorded = []() {
        AndroidMethod::getInstance().showAndroidTips(QStringLiteral("没有录到声音，请检查麦克风后再录一次"));
    };

    wordHead = heading(tableText(QStringLiteral("d"), QStringLiteral("例词")), uiList);

    practiseBtn = new NewButton(this);
    practiseBtn->setButtonText(QStringLiteral("课后练习"));
    practiseBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { practiseTapped(); });
    testBtn = new NewButton(this);
    testBtn->setButtonText(QStringLiteral("跟读测试"));
    testBtn->setColors(QColor(0x5F, 0xBC, 0x9F), QColor(0x3E, 0x9A, 0x7E));
    testBtn->addEventListener(NewButton::CLICK_NEW_BUTTON, [this](Event&) { testTapped(); });

    // Made last, so it stacks above the parts created before it.
    estimateGroup = new ThreeStep::EstimateView(this);
    estimateGroup->hide();
}

LearnKana::~LearnKana() = default;

// Sets only text and colour; the font depends on the panel's size and is set in layoutChildren().
QLabel* LearnKana::heading(const QString& text, QWidget* parent) {
    QLabel* l = plainLabel(parent);
    l->setText(text);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::pageSubtitle)));
    return l;
}

void LearnKana::creationComplete() {
    // A second call would append the word rows again. It returns before the event too, so
    // CREATION_COMPLETE goes out once. A null lesson skips the filling but still gets its layout
    // and event.
    if (m_created) return;
    m_created = true;
    if (!phoneticData.isNull()) {
        // Gives the control the model sound to start with, before either row has been tapped.
        m_host->setLocalMp3(phoneticData.mp3());
        titleLabel->setText(phoneticData.sub().trimmed());
        pSub->setText(tableText(QStringLiteral("e"), QStringLiteral("示范发音")) + u'\n' +
                      phoneticData.sub());
        if (phoneticData.descibe().isEmpty()) {
            // The heading and text are children of the group and die with it, so all three
            // pointers are cleared together. layoutChildren() tests describeGroup before touching
            // any of them.
            delete describeGroup;
            describeGroup = nullptr;
            describeHead = describeLabel = nullptr;
            m_bigSecondRow = true;
            dSub->setText(phoneticData.nSub());
        } else {
            describeLabel->setText(phoneticData.descibe());
            dSub->setText(QStringLiteral("常见组合") + u'\n' + phoneticData.nSub());
        }
        if (phoneticData.video().isEmpty()) {
            // Nothing played; the video is cleaned all the same (backClean() cleans no more).
            videoUi->cleanAll();
            // videoUi is a child of the group and goes with it. backClean() tests videoUi and
            // layoutChildren() tests videoGroup, so both must be null from here on.
            delete videoGroup;
            videoGroup = nullptr;
            videoHead = nullptr;
            videoUi = nullptr;
        } else {
            videoUi->setVideoUrl(phoneticData.video());
        }
        const QList<LessonLine> lines = recordsOf<LessonLine>(phoneticData.ac());
        for (int i = 0; i < lines.size(); ++i) {
            auto* row = new WordRender(lines.at(i), uiList);
            // The captured i is the row's position in words. The list only grows, in this loop, so
            // the index stays right.
            row->onTap = [this, i]() { wordTapped(i); };
            row->show(); // the panel may be on show already
            words.append(row);
        }
    }
    // New rows have no geometry yet and removed areas leave a gap, and no resize need follow. If
    // the panel still has no size, this does nothing and the first real resize does the work.
    layoutChildren();
    dispatchEvent(CREATION_COMPLETE);
}

void LearnKana::setRowColours(QLabel* chosen, QLabel* other) {
    chosen->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(chosenRow)));
    other->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(otherRow)));
}

void LearnKana::modelRowTapped() {
    // Colours mark a choice only when there are two sounds; otherwise both rows play the same mp3
    // and neither is marked.
    if (phoneticData.hasNMp3()) setRowColours(pSub, dSub);
    // Set again on each tap, because the second row may have replaced it, and before the state
    // change that starts playing.
    m_host->setLocalMp3(phoneticData.mp3());
    controlPhonetic->state.setBtnState(QStringLiteral("setPlaying"));
}

void LearnKana::secondRowTapped() {
    if (phoneticData.hasNMp3()) {
        setRowColours(dSub, pSub);
        m_host->setLocalMp3(phoneticData.nMp3());
    } else {
        m_host->setLocalMp3(phoneticData.mp3());
    }
    controlPhonetic->state.setBtnState(QStringLiteral("setPlaying"));
}

// Plays the word, moves the single selection to its row, then tells the host. An index outside the
// list changes nothing.
void LearnKana::wordTapped(int index) {
    if (index < 0 || index >= words.size()) return;
    CustomPlayMp3::getStance().playMp3(words.at(index)->word->data);
    m_selected = index;
    for (int i = 0; i < words.size(); ++i)
        words.at(i)->setSelected(i == index);
    m_host->restAfterWord();
}

void LearnKana::videoTapped() {
    m_host->fullRest();
}

void LearnKana::practiseTapped() {
    m_host->fullRest();
    if (m_hooks.openPractise) m_hooks.openPractise(phoneticData);
}

void LearnKana::testTapped() {
    m_host->fullRest();
    // The owner's hook decides when it is set; otherwise the rating gate on estimateGroup does,
    // and a gate that is not open means the prompt takes the tap. The test then stays closed.
    const bool promptShows =
        m_hooks.promptTakesTest ? m_hooks.promptTakesTest() : !ScreenChrome::ratingGateOpen(estimateGroup);
    if (promptShows) {
        estimateGroup->raise();
        return;
    }
    if (m_hooks.openTest) m_hooks.openTest(phoneticData.ac());
}

void LearnKana::androidBack() {
    // Both conditions are needed: estimateGroup must be a rating prompt and be on show, otherwise
    // Back closes the panel.
    if (auto* prompt = ScreenChrome::as<ScreenChrome::RatingPrompt>(estimateGroup);
        prompt && ScreenChrome::isShown(estimateGroup)) {
        prompt->concealEstimateEvent();
        return;
    }
    backClose();
}

void LearnKana::backClean() {
    // The host goes first because it records through the microphone that the next step releases.
    m_host->backClean();
    if (m_hooks.releaseRecorder) m_hooks.releaseRecorder();
    if (videoUi) videoUi->cleanAll();
}

void LearnKana::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void LearnKana::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
    // The strip uses the same topBarHeight() as layoutChildren(), so it ends where the scroller
    // begins.
    p.fillRect(QRect(0, 0, width(), Style::topBarHeight(width())), Style::card);
}

void LearnKana::layoutChildren() {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    estimateGroup->setGeometry(rect());
    const double u = Style::phoneUnit(w, h);
    const int bar = Style::topBarHeight(w);
    closeArea->setGeometry(0, 0, bar, bar);
    closeBtn->setGeometry(bar / 4, bar / 4, bar / 2, bar / 2);
    // A bar's width is left free on both sides, although only the left holds the cross, to keep
    // the title centred.
    titleLabel->setGeometry(bar, 0, w - 2 * bar, bar);
    titleLabel->setFont(Style::font(0.05 * u, true));

    const int buttonsH = qRound(0.16 * u);
    const int bw = qRound(0.4 * w);
    // With u = 1000 the strip is 160 high: the buttons start 30 below its top and are 100 high,
    // leaving 30 beneath.
    const int by = h - buttonsH + qRound(0.03 * u);
    const int bh = qRound(0.1 * u);
    practiseBtn->setGeometry(qRound(0.06 * w), by, bw, bh);
    testBtn->setGeometry(w - qRound(0.06 * w) - bw, by, bw, bh);
    for (NewButton* b : {practiseBtn, testBtn})
        b->buttonLabel()->setFont(Style::font(0.042 * u, true));

    uiScroller->setGeometry(0, bar, w, h - bar - buttonsH);
    const int pad = qRound(0.044 * w);
    const int cw = w - 2 * pad;
    const int gap = qRound(0.04 * u);
    int y = gap;
    // Returns the height used, including the space below, not the next y. Inside a group x is 0,
    // since the group itself already sits at pad.
    const auto placeHeading = [&](QLabel* l, QWidget* in, int atY) {
        l->setFont(Style::font(0.045 * u, true));
        const int lh = l->sizeHint().height();
        l->setGeometry(in == uiList ? pad : 0, atY, cw, lh);
        return lh + qRound(0.02 * u);
    };
    if (describeGroup) {
        int gy = placeHeading(describeHead, describeGroup, 0);
        describeLabel->setFont(Style::font(0.04 * u));
        describeLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::pageText)));
        // The wrapped height depends on the font, so this must come after setFont().
        const int dh = describeLabel->heightForWidth(cw);
        describeLabel->setGeometry(0, gy, cw, dh);
        gy += dh;
        describeGroup->setGeometry(pad, y, cw, gy);
        y += gy + gap;
    }
    if (videoGroup) {
        int gy = placeHeading(videoHead, videoGroup, 0);
        // 16:9, but at most 28% of the panel's height: with cw = 912 and h = 1600, 513 is cut to
        // 448.
        const int vhgt = qMin(qRound(cw * 9.0 / 16.0), qRound(0.28 * h));
        videoUi->setGeometry(0, gy, cw, vhgt);
        gy += vhgt;
        videoGroup->setGeometry(pad, y, cw, gy);
        y += gy + gap;
    }
    const int rowH = qRound(0.2 * u);
    // The right card takes the rounding remainder so the pair fills cw exactly: cw = 911 and gap =
    // 40 give 435 and 436.
    const int half = (cw - gap) / 2;
    pRow->setGeometry(pad, y, half, rowH);
    dRow->setGeometry(pad + half + gap, y, cw - half - gap, rowH);
    pSub->setGeometry(4, 4, half - 8, rowH - 8);
    dSub->setGeometry(4, 4, cw - half - gap - 8, rowH - 8);
    pSub->setFont(Style::font(0.05 * u, true));
    // Without an explanation the second row is larger, not bold and scaled by the width; otherwise
    // it is bold and scaled by u.
    dSub->setFont(Style::font(m_bigSecondRow ? 0.071 * w : 0.042 * u, !m_bigSecondRow));
    y += rowH + gap;
    const int controlH = qRound(0.19 * u);
    controlPhonetic->setGeometry(pad, y, cw, controlH);
    y += controlH + gap;
    y += placeHeading(wordHead, uiList, y);
    for (WordRender* row : words) {
        const int rh = row->layoutAt(cw, u);
        row->move(pad, y);
        y += rh + qRound(0.025 * u);
    }
    // Fixes the content's height for scrolling. The width equals the scroller's, and y already
    // includes the space after the last row.
    uiList->setFixedSize(w, y + gap);
}
