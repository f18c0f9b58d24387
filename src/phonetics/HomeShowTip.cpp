/*
 * Fills, lays out and paints the balloon from a level record. setData() takes the panel, texts,
 * height and play button from TipRules::fillFor(), writes them into the parts and switches the
 * view through setCurrentState(), which shows the panel for the state, colours it, lays it out and
 * repaints. The caller has to set backColor before setData(), because the label and button colours
 * are fixed there, while paintEvent() reads backColor and tipX afresh at each paint. The play
 * button belongs to no panel and is switched on its own.
 */
#include "phonetics/HomeShowTip.h"

#include "core/Config.h"
#include "core/TextTable.h"
#include "core/records/RoadLevel.h"
#include "phonetics/ChooseButton.h"
#include "phonetics/TipRules.h"
#include "shell/CustomPlayMp3.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace {
const QColor kGreyFill(0xF7, 0xF7, 0xF7);
const QColor kGreyText(0xB3, 0xB3, 0xB3);
// The point of the balloon, over its body.
constexpr int kPoint = 10;

// The round button that plays the learner's recording: a speaker in a white ring.
class PlayRecordButton : public QWidget {
public:
    explicit PlayRecordButton(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("playBtn"));
        setCursor(Qt::PointingHandCursor);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = qMin(width(), height());
        const QRectF r((width() - s) / 2 + 1, (height() - s) / 2 + 1, s - 2, s - 2);
        p.setPen(QPen(Qt::white, qMax(1.5, s * 0.06)));
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(r);
        // The speaker and two waves.
        const QPointF c = r.center();
        // The speaker and waves are measured in tenths of the button's shorter side, so they scale
        // with it. At 50 pixels u is 5: the speaker runs from 13 left of the centre to 1 right of
        // it and stands 26 high.
        const double u = s / 10;
        QPainterPath speaker;
        speaker.moveTo(c.x() - 2.6 * u, c.y() - 1.1 * u);
        speaker.lineTo(c.x() - 1.4 * u, c.y() - 1.1 * u);
        speaker.lineTo(c.x() + 0.2 * u, c.y() - 2.6 * u);
        speaker.lineTo(c.x() + 0.2 * u, c.y() + 2.6 * u);
        speaker.lineTo(c.x() - 1.4 * u, c.y() + 1.1 * u);
        speaker.lineTo(c.x() - 2.6 * u, c.y() + 1.1 * u);
        speaker.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(speaker);
        p.setPen(QPen(Qt::white, qMax(1.2, 0.5 * u), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - 0.6 * u, c.y() - 1.6 * u, 2.4 * u, 3.2 * u), -50 * 16, 100 * 16);
        p.drawArc(QRectF(c.x() - 0.8 * u, c.y() - 2.8 * u, 4.2 * u, 5.6 * u), -50 * 16, 100 * 16);
    }
};

// A row of the task list: a dot and the task's text.
class TaskList : public QWidget {
public:
    explicit TaskList(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("doList"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QStringList rows;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double W = Config::screenWidth();
        // The height is shared evenly among the rows, and an empty list must not divide by zero.
        // Dots, indent and font follow the screen width instead: at 400 the dot's centre lies at
        // 12 and the text starts at 28.
        const double rowH = rows.isEmpty() ? 0 : double(height()) / rows.size();
        p.setFont(Style::font(0.045 * W));
        for (int i = 0; i < rows.size(); ++i) {
            const QRectF row(0, i * rowH, width(), rowH);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(row.left() + 0.03 * W, row.center().y()), 0.012 * W, 0.012 * W);
            p.setPen(Qt::white);
            p.drawText(row.adjusted(0.07 * W, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, rows.at(i));
        }
    }
};

QLabel* lineLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}
} // namespace

HomeShowTip::HomeShowTip(QWidget* parent) : DispatcherWidget(parent), backColor(Style::primary) {
    setObjectName(QStringLiteral("showTip"));
    m_single = new QWidget(this);
    m_single->setObjectName(QStringLiteral("singlePanel"));
    singleTitle = lineLabel(m_single, "singleTitle");
    singleSecondTitle = lineLabel(m_single, "singleSecondTitle");
    singleBtnOne = new ChooseButton(m_single);
    singleBtnOne->setObjectName(QStringLiteral("singleBtnOne"));

    m_double = new QWidget(this);
    m_double->setObjectName(QStringLiteral("doublePanel"));
    doubleTitle = lineLabel(m_double, "doubleTitle");
    secondDoubleTitle = lineLabel(m_double, "secondDoubleTitle");
    doubleBtnOne = new ChooseButton(m_double);
    doubleBtnOne->setObjectName(QStringLiteral("doubleBtnOne"));
    doubleBtnOne->btnType = QStringLiteral("learn");
    doubleBtnTwo = new ChooseButton(m_double);
    doubleBtnTwo->setObjectName(QStringLiteral("doubleBtnTwo"));
    doubleBtnTwo->btnType = QStringLiteral("game");

    doList = new TaskList(this);
    disablePanel = new QWidget(this);
    disablePanel->setObjectName(QStringLiteral("disablePanel"));
    disablePanel->setAttribute(Qt::WA_TransparentForMouseEvents);

    playBtn = new PlayRecordButton(this);
    new TapTracker(playBtn, [this] { playRecord(); });
    playBtn->hide();
    // setCurrentState() touches the panels, labels and buttons and lays them out by m_showHeight,
    // so all of these must be ready before the call.
    m_showHeight = TipRules::showHeight(0.3, Config::screenWidth());
    setCurrentState(DISABLE);
}

void HomeShowTip::setData(const ObjectPtr& record) {
    CustomPlayMp3::getStance().cleanMp3();
    if (record && record == m_record) {
        // A recording made since the last showing brings the play button up here; the texts are
        // not filled again.
        if (RoadLevel(record).hasRecord()) playBtn->show();
        setCurrentState(m_state); // the colour of this showing
        return;
    }
    m_record = record;
    const TextTable table = Config::language();
    // The loader's course type: the one course the app opens.
    const TipRules::Fill f = TipRules::fillFor(record, QStringLiteral("dj"), table);
    const double W = Config::screenWidth();
    // A share of 0 or less keeps the height of the showing before. The height must be set ahead of
    // setCurrentState(), which lays the parts out by it.
    if (f.heightShare > 0) m_showHeight = TipRules::showHeight(f.heightShare, W);
    if (f.play == TipRules::Play::Show) playBtn->show();
    if (f.play == TipRules::Play::Hide) playBtn->hide();
    switch (f.panel) {
    case TipRules::Panel::Single:
        // A title, caption or kind that the fill leaves unset stays as the record shown before
        // left it.
        if (f.setFirst) singleTitle->setText(f.first);
        if (!f.caption.isEmpty()) singleBtnOne->setButtonText(f.caption);
        singleBtnOne->chooseBtnData = Value(record);
        if (f.setKind) singleBtnOne->btnType = f.kind;
        setCurrentState(SINGLE);
        break;
    case TipRules::Panel::Double:
        if (f.setFirst) doubleTitle->setText(f.first);
        doubleBtnOne->setButtonText(f.caption);
        doubleBtnTwo->setButtonText(f.caption2);
        doubleBtnOne->chooseBtnData = Value(record);
        doubleBtnTwo->chooseBtnData = Value(record);
        setCurrentState(DOUBLE);
        break;
    case TipRules::Panel::ImgList:
        fillTaskList(record);
        setCurrentState(IMG_LIST);
        break;
    case TipRules::Panel::Keep:
        setCurrentState(m_state);
        break;
    }
    // This may follow the layout, because layoutParts() places the second line by whether the
    // first is empty and does not look at the second's text.
    singleSecondTitle->setText(f.second);
    if (f.bothSeconds) secondDoubleTitle->setText(f.second);
}

void HomeShowTip::fillTaskList(const ObjectPtr& record) {
    doList->setFixedHeight(0);
    m_taskRows = {Config::language().text(QStringLiteral("task"), QStringLiteral("b"))};
    // The constructor makes doList a TaskList, a class known in this file only, so the header
    // holds it as a plain QWidget. Whoever replaces doList must keep the type, or this cast
    // breaks.
    static_cast<TaskList*>(doList)->rows = m_taskRows;
    const double share = TipRules::taskListShare(record->text(QStringLiteral("contentType")),
                                                 int(m_taskRows.size()), Config::isForeign);
    doList->setFixedHeight(qRound(share * Config::screenWidth()));
    doList->update();
}

void HomeShowTip::setCurrentState(const QString& state) {
    m_state = state;
    const bool single = state == SINGLE || state == SINGLE_DISABLE;
    const bool dbl = state == DOUBLE || state == DOUBLE_DISABLE;
    m_single->setVisible(single);
    m_double->setVisible(dbl);
    doList->setVisible(state == IMG_LIST);
    disablePanel->setVisible(state == DISABLE);
    // White lines suit the coloured balloon, grey ones the pale fill of the disabled states.
    // paintEvent() tests the same three states, and the two tests must stay equal, or white text
    // would land on the pale fill.
    const bool grey = state == DISABLE || state == SINGLE_DISABLE || state == DOUBLE_DISABLE;
    const QString lines = QStringLiteral("color: %1; background: transparent;")
                              .arg(Style::css(grey ? kGreyText : QColor(Qt::white)));
    for (QLabel* l : {singleTitle, singleSecondTitle, doubleTitle, secondDoubleTitle})
        l->setStyleSheet(lines);
    for (ChooseButton* b : {singleBtnOne, doubleBtnOne, doubleBtnTwo})
        b->setLabelColr(grey ? kGreyText : backColor);
    // Disabling a panel also disables the buttons inside it, so SINGLE_DISABLE and DOUBLE_DISABLE
    // still show their panel, but with dead buttons.
    m_single->setEnabled(state == SINGLE);
    m_double->setEnabled(state == DOUBLE);
    layoutParts();
    update();
}

// The frame leaves 4 percent of the width free on each side and kPoint above it for the point. At
// width 400 and height 120 it starts at (16, 10) and measures 368 by 110.
QRectF HomeShowTip::body() const {
    const double W = width();
    return QRectF(0.04 * W, kPoint, 0.92 * W, qMax(0.0, m_showHeight - kPoint));
}

void HomeShowTip::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void HomeShowTip::layoutParts() {
    const double W = width();
    if (W <= 0) return;
    // resize() can bring layoutParts() back in through resizeEvent(). That inner pass finds the
    // height already right and goes on to place the parts, so the recursion ends there.
    if (height() != qRound(m_showHeight)) resize(width(), qRound(m_showHeight));
    const QRectF b = body();
    // Inside the frame: the first line, the second line, then the button row; the play
    // button at the right of the two lines.
    const double pad = 0.05 * W;
    const QRect inner = b.adjusted(pad, 0.025 * W, -pad, -0.03 * W).toRect();
    for (QWidget* panel : {m_single, m_double, disablePanel})
        panel->setGeometry(inner);
    const int firstH = qRound(0.065 * W), secondH = qRound(0.055 * W);
    const int playSide = firstH + secondH;
    // The room for the play button is kept free even while it is hidden, so the text keeps its
    // width. At width 400 the button's side is 26 + 22 = 48 and the text gets 328 - 48 - 8 = 272.
    const int textW = inner.width() - playSide - qRound(0.02 * W);
    for (QLabel* l : {singleTitle, doubleTitle})
        l->setFont(Style::lessonFont(0.048 * W, true));
    for (QLabel* l : {singleSecondTitle, secondDoubleTitle})
        l->setFont(Style::font(0.037 * W));
    // A level without a title (the sound levels of the road have none) shows its second line
    // in the place of both, so the balloon does not open with an empty line.
    for (auto [first, second] :
         {std::pair{singleTitle, singleSecondTitle}, std::pair{doubleTitle, secondDoubleTitle}}) {
        const bool untitled = first->text().isEmpty();
        first->setGeometry(0, 0, textW, untitled ? 0 : firstH);
        second->setGeometry(0, untitled ? 0 : firstH, textW, untitled ? firstH + secondH : secondH);
    }
    const int btnTop = firstH + secondH + qRound(0.015 * W);
    const int btnH = qMax(qRound(0.08 * W), inner.height() - btnTop);
    singleBtnOne->setGeometry(0, btnTop, inner.width(), btnH);
    const int half = (inner.width() - qRound(0.03 * W)) / 2;
    doubleBtnOne->setGeometry(0, btnTop, half, btnH);
    doubleBtnTwo->setGeometry(inner.width() - half, btnTop, half, btnH);
    // The play button is a child of the balloon, not of a panel, so it takes inner's own
    // coordinates, while the labels and action buttons count from the panel's corner. Without
    // raise() a panel could cover it.
    playBtn->setGeometry(inner.right() - playSide, inner.top(), playSide, playSide);
    playBtn->raise();
    doList->setGeometry(inner.x(), inner.y(), inner.width(), doList->height());
}

void HomeShowTip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = body();
    const bool grey = m_state == DISABLE || m_state == SINGLE_DISABLE || m_state == DOUBLE_DISABLE;
    const QColor fill = grey ? kGreyFill : backColor;
    const QColor outline = grey ? kGreyFill : backColor.darker(118);
    // tipX is 10 short of the button's centre, so 10 is added back. The clamp keeps the tip at
    // least 20 inside the body: at width 400 a tipX of 5 gives 15, which becomes 36.
    const double px = qBound(b.left() + 20, tipX + 10, b.right() - 20);
    QPainterPath frame;
    frame.addRoundedRect(b, 0.04 * width(), 0.04 * width());
    QPainterPath point;
    // The base lies 1 below the body's top edge, so the two shapes overlap and united() joins them
    // without a seam.
    point.moveTo(px - kPoint, kPoint + 1);
    point.lineTo(px, 1);
    point.lineTo(px + kPoint, kPoint + 1);
    point.closeSubpath();
    const QPainterPath all = frame.united(point);
    p.setPen(Qt::NoPen);
    p.setBrush(outline);
    p.drawPath(all.translated(0, 3));
    p.setBrush(fill);
    p.drawPath(all);
}

// The recording is looked up at the tap, not at the showing, so the button plays what the record
// holds by then. Without a record or a recording the tap does nothing.
void HomeShowTip::playRecord() {
    if (!m_record) return;
    const RoadLevel level(m_record);
    if (!level.hasRecord()) return;
    CustomPlayMp3::getStance().playMp3(Value(level.record()));
}
