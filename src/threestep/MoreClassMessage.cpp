/*
 * Builds the pop-up's two panels, of which one shows at a time, and turns its events into calls on
 * the core. The core answers through the private Host overrides, which switch panels, rebuild
 * rows, select a row or set the play picture. Control thus runs from widget to core and back, and
 * the widget keeps no playback state of its own. Geometry is recomputed in resizeEvent(), and
 * again by hand when the text or the rows change.
 */
#include "threestep/MoreClassMessage.h"

#include "shell/CloseBtn.h"
#include "shell/Style.h"
#include "textbook/TouchScrollArea.h"
#include "threestep/CustomButton.h"
#include "threestep/CustomLikeItemRender.h"
#include "threestep/TopChooseItemView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace ThreeStep {

namespace {
/// The close picture: hides its pop-up on the press.
class PressClose : public CloseBtn {
public:
    // Mouse transparency is switched off here so that the press reaches mousePressEvent() instead
    // of passing through to the widget below.
    PressClose(QWidget* parent, std::function<void()> onPress)
        : CloseBtn(parent), m_onPress(std::move(onPress)) {
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_onPress) m_onPress();
    }

private:
    std::function<void()> m_onPress;
};
} // namespace

// m_core takes a reference to this object before the child widgets exist; that works because the
// core's constructor makes no Host call. Both panels start hidden until the core chooses one, and
// the closing QWidget::setVisible(false) hides the pop-up without going through the core, which
// already starts out stopped.
MoreClassMessage::MoreClassMessage(QWidget* parent)
    : DispatcherWidget(parent), m_core(*this), m_topBtn(new TopChooseItemView(this)),
      m_classMessage(new QWidget(this)), m_scrollerGroup(new TouchScrollArea(m_classMessage)),
      m_importantLabel(new QLabel(m_scrollerGroup->content())), m_likeListGroup(new QWidget(this)),
      m_likeList(new TouchScrollArea(m_likeListGroup)),
      m_playBtn(new CustomButton(m_likeListGroup, {ASSET + "messagePlay.png", ASSET + "messageStop.png"})),
      m_loopBtn(new CustomButton(m_likeListGroup, {ASSET + "messageLoop.png", ASSET + "messageLoopIng.png"})),
      m_close(new PressClose(this, [this] {
          setVisible(false);
          if (onClosed) onClosed();
      })) {
    m_topBtn->setObjectName(QStringLiteral("topBtn"));
    // The pop-up shows its first tab only.
    m_topBtn->setHasSubBtn(false);
    m_classMessage->setObjectName(QStringLiteral("classMessage"));
    m_importantLabel->setObjectName(QStringLiteral("importantLabel"));
    m_importantLabel->setTextFormat(Qt::PlainText);
    m_importantLabel->setWordWrap(true);
    m_importantLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_likeListGroup->setObjectName(QStringLiteral("likeListGroup"));
    m_playBtn->setObjectName(QStringLiteral("playBtn"));
    m_loopBtn->setObjectName(QStringLiteral("loopBtn"));
    m_close->setObjectName(QStringLiteral("closeImg"));
    m_playBtn->onTap = [this] { m_core.playTap(); };
    m_loopBtn->onTap = [this] { m_core.loopTap(); };
    // The row number is read from a CustomEvent, so an event of another class under the same name
    // is ignored.
    addEventListener(CustomEvent::PLAY_SUB_LIKE, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.rowTap(ce->subLikeNum);
    });
    m_topBtn->addEventListener(CustomEvent::TOP_CHOOSE, [this](Event& e) {
        if (auto* ce = dynamic_cast<CustomEvent*>(&e)) m_core.topChoose(ce->chooseName);
    });
    m_classMessage->hide();
    m_likeListGroup->hide();
    QWidget::setVisible(false);
}

// QWidget's show() and hide() also arrive here, since they call the virtual setVisible(). Each
// showing therefore lets the core choose the panel again, and each hiding stops the sound,
// whichever way it was asked for.
void MoreClassMessage::setVisible(bool visible) {
    QWidget::setVisible(visible);
    m_core.setVisible(visible);
}

// The label's height depends on its text, so the layout is run at once; the handler never reads
// its event, which makes the null argument acceptable here.
void MoreClassMessage::showKeyPoints(const QString& text) {
    m_importantLabel->setText(text);
    m_classMessage->show();
    m_likeListGroup->hide();
    resizeEvent(nullptr);
}

// Old rows are deleted before their pointers are dropped. Each new row gets its position in the
// list as its index, which selectRow() compares against. A child added to a parent already on
// screen stays hidden until it is shown, hence the show() for each row.
void MoreClassMessage::showLineList(const QList<LessonLine>& lines) {
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < lines.size(); ++i) {
        auto* row = new CustomLikeItemRender(m_likeList->content(), i, lines.at(i));
        row->show();
        m_rows.append(row);
    }
    m_likeListGroup->show();
    m_classMessage->hide();
    placeRows();
}

void MoreClassMessage::setCaption(const QString& caption) {
    m_topBtn->setLabel(caption);
}

void MoreClassMessage::selectRow(int row) {
    for (CustomLikeItemRender* r : m_rows)
        r->setSelected(r->index() == row);
    // value() gives null for an index outside the list, so such a row clears the selection and
    // scrolls nowhere.
    if (CustomLikeItemRender* r = m_rows.value(row)) m_likeList->ensureWidgetVisible(r, 0, 0);
}

void MoreClassMessage::setPlayState(int state) {
    m_playBtn->changeBtnState(state);
}

void MoreClassMessage::stopOut() {
    dispatchEvent(STOP_OUT_MP3);
}

// Rows are stacked by their own heights at the current width. The content is at least as tall as
// the viewport: three rows of 60 in a viewport of 500 give 500, not 180.
void MoreClassMessage::placeRows() {
    const int w = m_likeList->viewport()->width();
    int y = 0;
    for (CustomLikeItemRender* r : m_rows) {
        const int h = r->rowHeight(w);
        r->setGeometry(0, y, w, h);
        y += h;
    }
    m_likeList->content()->resize(w, qMax(y, m_likeList->viewport()->height()));
}

// At 400 by 800 the tab bar is 60 high and the button band 96, leaving 644 for the list. The
// buttons are then 67 wide at x 100 and 233, about one button's width apart around the middle.
// placeRows() comes last because it needs the list's new viewport width.
void MoreClassMessage::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int tabH = qRound(qMax(40.0, h * 0.075));
    const int closeSide = qRound(tabH * 0.55);
    m_topBtn->setGeometry(0, 0, w, tabH);
    m_close->setGeometry(w - closeSide - tabH / 4, (tabH - closeSide) / 2, closeSide, closeSide);
    m_close->raise();
    m_classMessage->setGeometry(0, tabH, w, h - tabH);
    m_scrollerGroup->setGeometry(0, 0, w, h - tabH);
    const int pad = qRound(w * 0.06);
    const int labelW = m_scrollerGroup->viewport()->width() - 2 * pad;
    m_importantLabel->setFont(Style::font(qMax(14.0, w * 0.045)));
    m_importantLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    const int labelH = m_importantLabel->heightForWidth(labelW);
    m_importantLabel->setGeometry(pad, pad, labelW, labelH);
    m_scrollerGroup->content()->resize(m_scrollerGroup->viewport()->width(), labelH + 2 * pad);
    const int btnBand = qRound(qMax(56.0, h * 0.12));
    m_likeListGroup->setGeometry(0, tabH, w, h - tabH);
    m_likeList->setGeometry(0, 0, w, h - tabH - btnBand);
    const int side = qRound(btnBand * 0.7);
    m_playBtn->setGeometry(w / 2 - side - side / 2, h - tabH - btnBand + (btnBand - side) / 2, side, side);
    m_loopBtn->setGeometry(w / 2 + side / 2, h - tabH - btnBand + (btnBand - side) / 2, side, side);
    placeRows();
}

void MoreClassMessage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

} // namespace ThreeStep
