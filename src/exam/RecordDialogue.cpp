/*
 * Draws one chat bubble as nested widgets: the outer one gives the width, an inner group holds the
 * avatar and the body, and the body holds the texts and the sound icon. ChatRules::look() turns
 * the state into what is visible and on which side, and a change of state, text, font or size
 * leads to layoutBubble(), which measures the text and places the parts. movePlay() slides the
 * inner group in, slideEnded() then starts the sound, and followRecording() waits for the player's
 * next finish.
 */
#include "exam/RecordDialogue.h"

#include "core/records/LessonLine.h"
#include "exam/ChatRules.h"
#include "exam/ExamPage.h"
#include "exam/IExamEngine.h"
#include "shell/MoveEffect.h"
#include "shell/PaintedWidget.h"
#include "shell/PictureBox.h"
#include "shell/SoundPlayerCore.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace Exam {

namespace {
constexpr double kAvatar = 0.11;  // of the bubble's width
constexpr double kGap = 0.02;     // between avatar and body
constexpr double kTextMax = 0.55; // widest text column
// Body width, as a share of the bubble's width, in states without a text column: 130 for a bubble
// 500 wide.
constexpr double kLearnerBody = 0.26;
const QString kDefaultTeacher = QStringLiteral("Asset/Exam/wTeacher.jpg");
} // namespace

RecordDialogue::RecordDialogue(IExamEngine& engine, const ChatLooks& looks, QWidget* parent)
    : DispatcherWidget(parent), m_engine(engine), m_looks(looks), m_soundGroup(new QWidget(this)),
      m_avatar(new PictureBox(m_soundGroup)),
      m_labelGroup(
          new PaintedWidget(m_soundGroup, [this](QPainter& p, const QWidget& w) { paintBody(p, w); })),
      m_eSub(PageBase::plainLabel(m_labelGroup)), m_cSub(PageBase::plainLabel(m_labelGroup)),
      m_soundIcon(new PictureBox(m_labelGroup)), m_mSound(std::make_unique<MoveEffect>(m_soundGroup, 300)),
      m_pSound(std::make_unique<MoveEffect>(m_soundGroup, 300)) {
    m_avatar->setCornerShare(0.5);
    // The body must receive the mouse for its tap tracker, while both labels let it through, so a
    // tap on the text counts as a tap on the body.
    m_labelGroup->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_eSub->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cSub->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_eSub->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    m_cSub->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::textMuted)));
    new TapTracker(m_labelGroup, [this] { play(); });
    m_mSound->addEventListener(
        Effect::EFFECT_END, [this](Event&) { slideEnded(true); }, this);
    m_pSound->addEventListener(
        Effect::EFFECT_END, [this](Event&) { slideEnded(false); }, this);
    setCurrentState(m_state);
}

// The listeners capture this, and the engine's player is not owned here, so they are taken off
// before the bubble goes.
RecordDialogue::~RecordDialogue() {
    stopFollowing();
    m_mSound->removeAllListeners();
    m_pSound->removeAllListeners();
}

void RecordDialogue::setCurrentState(const QString& state) {
    m_state = state;
    const ChatRules::BubbleLook look = ChatRules::look(state);
    m_avatar->setVisible(look.avatar);
    if (look.avatar && look.right) {
        m_avatar->setSource(look.avatarPicture);
    } else if (look.avatar) {
        // On the left the picture set in the looks wins, then the item's teacher address, then the
        // default. Before the first item there is no address to read, hence the null check.
        const QString teacher = m_acData.isNull() ? QString() : LessonLine(m_acData.object()).teacher();
        if (!m_looks.teacherAvatar.isEmpty())
            m_avatar->setSource(m_looks.teacherAvatar);
        else if (!teacher.isEmpty())
            m_avatar->setAddress(teacher);
        else
            m_avatar->setSource(kDefaultTeacher);
    }
    m_eSub->setVisible(look.textColumn);
    m_cSub->setVisible(look.textColumn);
    m_soundIcon->setSource(look.soundIcon);
    m_soundIcon->setVisible(!look.soundIcon.isEmpty());
    layoutBubble();
}

void RecordDialogue::setAcData(const ExerciseItem& item) {
    // A null item is stored but leaves the labels as they are; the next real item then counts as
    // the first again.
    const bool first = m_acData.isNull();
    m_acData = item;
    if (item.isNull()) return;
    const LessonLine line(item.object());
    // The marks # and & are taken out of the measured text, because the label shows them as
    // formatting and plain font metrics would count them as characters. Marked text and its
    // measure are both set only for the first item, so they keep matching.
    if (first || !m_looks.markedText) m_measured = QString(line.eSub()).remove(u'#').remove(u'&');
    if (m_looks.markedText) {
        if (first) { // set once, when the bubble is made
            m_eSub->setTextFormat(Qt::RichText);
            m_eSub->setText(ChatRules::markedHtml(line.eSub()));
        }
    } else {
        m_eSub->setText(line.eSub());
        m_measured = line.eSub();
    }
    m_cSub->setText(line.cSub());
    setCurrentState(m_state); // the teacher's picture
}

void RecordDialogue::setFontSize(double px) {
    m_fontSize = px;
    m_patchStr = ChatRules::patchStr(m_state, px);
    layoutBubble();
}

// A value from 0 up replaces the computed group width in this and later layouts; the initial -1
// leaves it computed.
void RecordDialogue::setSoundGroupWidth(int w) {
    m_groupWidth = w;
    layoutBubble();
}

void RecordDialogue::setLabelGroupHeight(int h) {
    m_labelHeight = h;
    layoutBubble();
}

QString RecordDialogue::eSubText() const {
    return m_eSub->text();
}

quint32 RecordDialogue::strokeColour() const {
    return ChatRules::look(m_state).stroke;
}

void RecordDialogue::resizeEvent(QResizeEvent*) {
    layoutBubble();
}

// Sizes everything from the width and the font. At width 500 with no font size set, the font is
// 16, avatar 55, gap 10, pad 10, tail 11 and icon 21; a body without text is 130 wide, so the
// group is 55 + 10 + 11 + 130 = 206 wide and, on the right, rests at x 475 - 206 = 269.
void RecordDialogue::layoutBubble() {
    const int w = width();
    if (w <= 0) return;
    const ChatRules::BubbleLook look = ChatRules::look(m_state);
    const int avatar = qRound(kAvatar * w);
    const int gap = qRound(kGap * w);
    const double font = m_fontSize > 0 ? m_fontSize : 16;
    const int pad = qRound(0.6 * font);
    const int tail = qRound(0.7 * font);
    const int icon = qRound(1.3 * font);
    // The fonts go in before measuring, as the labels' font metrics depend on them.
    m_eSub->setFont(Style::lessonFont(font));
    m_cSub->setFont(Style::font(0.8 * font));

    int bodyW = 0, bodyH = 0;
    if (look.textColumn) {
        // This only bounds the wrapping: a short text gets a narrower column. The height of 10000
        // in the measuring rectangles leaves room for many wrapped lines.
        const int textMax = qRound(kTextMax * w);
        const QRect e =
            m_eSub->fontMetrics().boundingRect(QRect(0, 0, textMax, 10000), Qt::TextWordWrap, m_measured);
        const QRect c = m_cSub->text().isEmpty()
                            ? QRect()
                            : m_cSub->fontMetrics().boundingRect(QRect(0, 0, textMax, 10000),
                                                                 Qt::TextWordWrap, m_cSub->text());
        const int textW = qMax(e.width(), c.width()) + 4;
        const int textH = e.height() + (c.isEmpty() ? 0 : c.height() + pad / 3);
        const bool withIcon = !look.soundIcon.isEmpty();
        bodyW = pad + textW + (withIcon ? pad + icon : 0) + pad;
        // A one-line text still gets a body at least as tall as the avatar.
        bodyH = qMax(avatar, textH + 2 * pad);
        // A bubble on the left has its tail before its body: the body's parts start after it.
        const int inset = look.right ? 0 : tail;
        m_eSub->setGeometry(inset + pad, pad, textW, e.height());
        m_cSub->setGeometry(inset + pad, pad + e.height() + pad / 3, textW, c.height());
        m_soundIcon->setGeometry(inset + bodyW - pad - icon, (bodyH - icon) / 2, icon, icon);
    } else {
        bodyW = qRound(kLearnerBody * w);
        bodyH = avatar;
    }
    if (m_labelHeight >= 0) bodyH = m_labelHeight;
    int groupW = avatar + gap + tail + bodyW;
    // A given group width fixes the outside and the body takes what is left: with the sizes above,
    // a group of 200 leaves 200 - 55 - 10 - 11 = 124.
    if (m_groupWidth >= 0) {
        groupW = m_groupWidth;
        bodyW = qMax(0, groupW - avatar - gap - tail);
    }
    const int groupH = qMax(avatar, bodyH);
    // Without text the icon is centred in the body, so it waits until the given sizes have been
    // applied.
    if (!look.textColumn) m_soundIcon->setGeometry((bodyW - icon) / 2, (bodyH - icon) / 2, icon, icon);

    if (look.right) {
        m_avatar->setGeometry(groupW - avatar, 0, avatar, avatar);
        m_labelGroup->setGeometry(0, 0, bodyW + tail, bodyH);
    } else {
        m_avatar->setGeometry(0, 0, avatar, avatar);
        // Without an avatar the body moves to the group's left edge, though the group's width
        // still includes the avatar's share.
        const int bodyX = look.avatar ? avatar + gap : 0;
        m_labelGroup->setGeometry(bodyX, 0, bodyW + tail, bodyH);
    }
    m_soundGroup->resize(groupW, groupH);
    // During a slide the effect sets the position; moving the group here would make it jump to its
    // resting place.
    if (!m_mSound->isPlaying() && !m_pSound->isPlaying())
        m_soundGroup->move(look.right ? qRound(0.95 * w) - groupW : qRound(0.03 * w), 0);
    const int h = groupH;
    // The resize can bring resizeEvent() and thus this method again. The width is unchanged, so
    // the second pass finds the same height and stops there.
    if (height() != h) resize(w, h);
    m_labelGroup->update();
}

void RecordDialogue::paintBody(QPainter& p, const QWidget& body) const {
    const ChatRules::BubbleLook look = ChatRules::look(m_state);
    p.setRenderHint(QPainter::Antialiasing);
    const double font = m_fontSize > 0 ? m_fontSize : 16;
    const double tail = 0.7 * font;
    // fromRgb() ignores the alpha byte, so the stroke is opaque whatever the look's value holds
    // there.
    const QColor stroke = QColor::fromRgb(look.stroke);
    const QColor fill = look.right ? Style::bubbleRight : Style::bubbleLeft;
    // The body beside the tail, which points towards the avatar.
    const QRectF box = look.right ? QRectF(0.5, 0.5, body.width() - tail - 1, body.height() - 1)
                                  : QRectF(tail + 0.5, 0.5, body.width() - tail - 1, body.height() - 1);
    const qreal r = qMin(box.height() / 2, 0.6 * font);
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    if (look.tail) {
        // The tail's tip lies 0.9 of the font size below the top, or at half height in a low body:
        // 14.4 at font 16. Its base overlaps the body by one pixel, so uniting the two paths gives
        // a single outline without a line between them.
        const double s = tail, y = qMin(0.9 * font, box.height() / 2) - s / 2;
        QPainterPath t;
        if (look.right) {
            t.moveTo(box.right() - 1, y);
            t.lineTo(box.right() - 1 + s, y + s / 2);
            t.lineTo(box.right() - 1, y + s);
        } else {
            t.moveTo(box.left() + 1, y);
            t.lineTo(box.left() + 1 - s, y + s / 2);
            t.lineTo(box.left() + 1, y + s);
        }
        t.closeSubpath();
        path = path.united(t);
    }
    p.setPen(QPen(stroke, 1.5));
    p.setBrush(fill);
    p.drawPath(path);
    if (look.line && look.textColumn && m_soundIcon->isVisible()) {
        // The divider stands 0.3 of the font size left of the icon, about the middle of the 0.6
        // pad between text and icon.
        const double x = m_soundIcon->geometry().left() - 0.3 * font;
        p.setPen(QPen(stroke, 1));
        p.drawLine(QPointF(x, box.top() + 0.25 * box.height()),
                   QPointF(x, box.bottom() - 0.25 * box.height()));
    }
}

// The layout comes first because the start and the target both depend on the group's width. The
// group is then put just outside its edge, and the effect is given the same resting place that
// layoutBubble() uses.
void RecordDialogue::movePlay() {
    layoutBubble();
    const ChatRules::BubbleLook look = ChatRules::look(m_state);
    if (look.right) {
        m_soundGroup->move(width(), 0);
        m_mSound->setXTo(0.95 * width() - m_soundGroup->width());
        m_mSound->play();
    } else {
        m_soundGroup->move(-m_soundGroup->width(), 0);
        m_pSound->setXTo(0.03 * width());
        m_pSound->play();
    }
}

// The state is read when the slide ends, so a change made during the slide decides what plays. A
// state not named here, such as "labelShow", stays silent.
void RecordDialogue::slideEnded(bool right) {
    if (right) {
        if (m_state == QLatin1String("noRecord")) {
            play();
        } else if (m_state == QLatin1String("rightSound")) {
            play();
            // The listener is added after play(), so a finish reported before or during that call
            // is not taken for the recording's end.
            if (m_engine.settings().localExamType == ChatRules::RECORD_LISTEN) followRecording();
        }
    } else if (m_state == QLatin1String("leftSound")) {
        play();
    }
}

// Serves both the end of the slide and a tap. A learner's bubble without a recording plays nothing
// and does not fall back to the model sound.
void RecordDialogue::play() {
    SoundPlayerCore& player = m_engine.player();
    if (m_state == QLatin1String("rightSound")) {
        if (m_recordBtype) player.playMp3(Value(m_recordBtype));
    } else if (!m_acData.isNull()) {
        player.playMp3(Value(m_acData.object()));
    }
}

// Any earlier listener is removed first, so the bubble has at most one and sends one event per
// wait.
void RecordDialogue::followRecording() {
    stopFollowing();
    m_finishListener = m_engine.player().addEventListener(
        SoundPlayerCore::MP3_PLAY_FINISH,
        [this](Event&) {
            // Removed before the event goes out, so another finish, even one caused by a handler,
            // cannot send it twice.
            stopFollowing();
            Event over(PLAY_RECORD_OVER);
            dispatchEvent(over);
        },
        this);
}

void RecordDialogue::stopFollowing() {
    if (m_finishListener < 0) return;
    m_engine.player().removeEventListener(SoundPlayerCore::MP3_PLAY_FINISH, m_finishListener);
    m_finishListener = -1;
}

} // namespace Exam
