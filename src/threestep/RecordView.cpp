/*
 * Lays out and draws the record step and passes taps on to it. Requests from the two button groups
 * arrive as events that the constructor wires to m_step; the step changes its state and calls
 * onChanged, and refresh() then copies what the step reports into the picture, texts and buttons.
 * The view keeps no lesson state of its own beyond the picture address it last set. Positions and
 * fonts come from layOut(), which runs on each resize and ends with a refresh.
 */
#include "threestep/RecordView.h"

#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "threestep/CustomEvent.h"
#include "threestep/DownLoad.h"
#include "threestep/RecordControlGroup.h"
#include "threestep/RecordProgressGroup.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ThreeStep {

const QString& RecordView::overTitle() {
    static const QString t = QStringLiteral("跟读说明");
    return t;
}

const QString& RecordView::overText() {
    static const QString t = QStringLiteral("1. 先听老师的示范发音，点击左边的播放按钮可以再听一遍；\n"
                                            "2. 按住中间的话筒跟读，松开手指就会播放你的录音；\n"
                                            "3. 点击右边的播放按钮，可以再听一遍自己的录音；\n"
                                            "4. 每一句都会保存你最后一次的录音；\n"
                                            "5. 用两边的箭头切换上一句和下一句。");
    return t;
}

// Both groups are built on faces that live inside m_step, so m_step has to stay declared before
// them in the class.
RecordView::RecordView(QWidget* parent)
    : DispatcherWidget(parent), m_pictureGroup(new PictureBox(this)), m_subLabel(new QLabel(this)),
      m_progressGroup(new RecordProgressGroup(m_step.progress(), this)),
      m_controlGroup(new RecordControlGroup(m_step.control(), this)), m_message(new PictureBox(this)),
      m_remindPng(new PictureBox(this)), m_playOverGroup(new QWidget(this)),
      m_overLabel(new QLabel(m_playOverGroup)) {
    m_pictureGroup->setCornerShare(0.04);
    m_subLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_subLabel->setWordWrap(true);
    m_subLabel->setTextFormat(Qt::RichText);
    m_message->setSource(MESSAGE_PNG);
    m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_remindPng->setSource(REMIND_PNG);
    m_remindPng->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_playOverGroup->setAttribute(Qt::WA_StyledBackground);
    m_overLabel->setWordWrap(true);
    m_overLabel->setTextFormat(Qt::RichText);
    m_overLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Escaping comes before the line breaks are replaced; the other way round the br tags would be
    // escaped too and show as text.
    m_overLabel->setText(
        QStringLiteral("<p style='font-weight:bold'>%1</p>%2")
            .arg(overTitle().toHtmlEscaped(), overText().toHtmlEscaped().replace(u'\n', "<br>")));
    m_playOverGroup->hide();
    // The message button sits over the picture and its panel: it stays on top.
    m_message->raise();

    m_controlGroup->addEventListener(CustomEvent::RECORD_CONTROL, [this](Event& e) {
        if (auto* c = dynamic_cast<CustomEvent*>(&e)) m_step.onRecordControl(c->recordControlWhat);
    });
    m_progressGroup->addEventListener(CustomEvent::RECORD_PLAY_CONTROL, [this](Event& e) {
        if (auto* c = dynamic_cast<CustomEvent*>(&e)) m_step.onRecordPlayControl(c->recordPlayControl);
    });
    m_step.onChanged = [this] { refresh(); };
    refresh();
}

RecordView::~RecordView() {
    // The callback is cut first, because cleanAll() changes the step and would otherwise call
    // refresh() on a view that is being destroyed.
    m_step.onChanged = nullptr;
    m_step.cleanAll();
}

// As the default argument of start() this is evaluated at each call that passes no key, so it
// reads the loader at that moment.
QString RecordView::currentLessonKey() {
    return DownLoad::getInstance().jsonStr();
}

void RecordView::start(const ArrayPtr& pictures, const ArrayPtr& lines, const QString& lessonKey) {
    m_step.start(pictures, lines, lessonKey);
}

// One back press does one thing: with the panel open it only closes it and the step goes on, and a
// second press ends the step.
void RecordView::backClean() {
    if (m_step.overVisible())
        m_step.toggleOver();
    else
        cleanAll();
}

// Drawing and hit test share this rectangle. It is measured from the picture box, which must be
// placed first. If the smaller of width and unit is 400, the side is 40 and the inset 10.
QRect RecordView::messageRect() const {
    const QRect pic = m_pictureGroup->geometry();
    const int side = qRound(0.1 * qMin(width(), qRound(Style::phoneUnit(width(), height()))));
    const int inset = side / 4;
    return {pic.right() - side - inset, pic.top() + inset, side, side};
}

// The picture is placed from the top, the two button groups from the bottom up, and the text gets
// the height left between them.
void RecordView::layOut() {
    const int w = width();
    const int h = height();
    const double unit = Style::phoneUnit(w, h);
    const int margin = qRound(0.022 * w);
    // The slide pictures are about 1.6 times as wide as high: the box keeps to that, so that
    // the message button sits on the picture's corner.
    const int ph = qMin(qRound(0.956 * w * 0.62), qRound(0.36 * h));
    // At 400 by 800 the width decides: ph is 237 and pw 382. At 1000 by 600 the height decides: ph
    // is 216, so pw shrinks to 348 and the picture is centred.
    const int pw = qMin(qRound(0.956 * w), qRound(ph / 0.62));
    const QRect picture((w - pw) / 2, margin, pw, ph);
    m_pictureGroup->setGeometry(picture);
    m_message->setGeometry(messageRect());

    const int controlH = qRound(0.34 * unit);
    const int controlY = h - controlH - margin;
    m_controlGroup->setGeometry(0, controlY, w, controlH);
    const int progressH = qRound(0.17 * unit);
    const int progressW = qRound(qMin(0.9 * w, 1.2 * unit));
    const int progressY = controlY - progressH - margin;
    m_progressGroup->setGeometry((w - progressW) / 2, progressY, progressW, progressH);
    const int subY = picture.bottom() + 2 * margin;
    // On a low window the space between picture and buttons can be negative; the text height then
    // stops at 0.
    m_subLabel->setGeometry(margin, subY, w - 2 * margin, qMax(0, progressY - subY - margin));
    // The message panel covers the picture and the text.
    const QRect over(picture.left(), picture.top(), pw, qMax(ph, progressY - margin - picture.top()));
    m_playOverGroup->setGeometry(over);
    const int pad = qRound(0.05 * unit);
    m_overLabel->setGeometry(pad, pad, over.width() - 2 * pad, over.height() - 2 * pad);

    // recordRect() is in the control group's coordinates, so it is moved by the group's position,
    // which must already be set. With a unit of 400 the hint is 120 by 48 and starts 24 left of
    // the button's right edge and 24 above its top.
    const QRect rec = m_controlGroup->recordRect().translated(m_controlGroup->pos());
    const int rw = qRound(0.3 * unit);
    const int rh = rw * 2 / 5;
    m_remindPng->setGeometry(rec.right() - rw / 5, rec.top() - rh / 2, rw, rh);

    const QFont french = Style::font(0.055 * unit, true);
    m_subLabel->setFont(french);
    m_overLabel->setFont(Style::font(0.04 * unit));
    m_playOverGroup->setStyleSheet(QStringLiteral("background: rgba(255,255,255,240); border-radius: %1px;")
                                       .arg(qRound(0.04 * qMin(pw, ph))));
    m_overLabel->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(Style::css(Style::text)));
    // The Chinese text's pixel size is written into the label's HTML from the current unit, so a
    // new size needs the text built again.
    refresh();
}

void RecordView::resizeEvent(QResizeEvent*) {
    layOut();
}

void RecordView::refresh() {
    // Refreshes come with every change of the step, so the address is passed on only when it
    // differs from the last one.
    if (m_step.picture() != m_shownPicture) {
        m_shownPicture = m_step.picture();
        m_pictureGroup->setAddress(m_shownPicture);
    }
    const QString text = m_step.subText();
    // Only the first line break divides the text; without one, all of it counts as French and the
    // Chinese part stays empty.
    const qsizetype br = text.indexOf(u'\n');
    const QString french = br < 0 ? text : text.left(br);
    const QString chinese = br < 0 ? QString() : text.mid(br + 1);
    const double unit = Style::phoneUnit(width(), height());
    m_subLabel->setText(
        QStringLiteral("<div style='color:%1'>%2</div><div style='color:%3; font-size:%4px; "
                       "font-weight:normal'>%5</div>")
            .arg(Style::css(Style::text), french.toHtmlEscaped(), Style::css(Style::textMuted))
            .arg(qRound(0.045 * unit))
            .arg(chinese.toHtmlEscaped()));
    m_playOverGroup->setVisible(m_step.overVisible());
    // The hint shows only while there is a line to record and the button is still in its ready
    // state.
    m_remindPng->setVisible(m_step.hasStart() && m_step.hasLine() &&
                            m_step.control().picture() == RecordStep::Control::Picture::Ready);
    m_progressGroup->refresh();
    m_controlGroup->refresh();
}

void RecordView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Style::background);
}

// The message picture lets mouse events through, so the view tests the press itself. The panel
// toggles on the press, without waiting for the release.
void RecordView::mousePressEvent(QMouseEvent* event) {
    if (messageRect().contains(event->position().toPoint())) {
        m_step.toggleOver();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace ThreeStep
