/*
 * Draws one level of the road as a round button that sinks when pressed, or as a trophy with a
 * level number, and can carry a marker above it. The level's data in btnData picks the look
 * through controlBtn(), and the fields for colours, picture and text are read when the look is set
 * or the parts are laid out. layoutParts() places everything, so code that adds a part or changes
 * the sunk state calls it again. Taps and first moves leave as dispatched events; the button does
 * not act on them itself.
 */
#include "phonetics/HomeButton.h"

#include "core/Config.h"
#include "core/TextTable.h"
#include "phonetics/RoadLayout.h"
#include "phonetics/SingleHomeGroup.h"
#include "phonetics/UpDownGroup.h"
#include "shell/CustomEvent.h"
#include "shell/PictureBox.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kDisableBase(0xB7, 0xB7, 0xB7);
const QColor kDisableFace(0xE5, 0xE5, 0xE5);
const QColor kLabelGrey(0x9A, 0x9A, 0x9A);
} // namespace

// An ellipse of one fill; the base and the face are each one.
class HomeButton::Face : public QWidget {
public:
    // Presses pass through the ellipses to the button, which has to receive them for its own tap
    // handling.
    explicit Face(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QColor fill;
    bool rim = false; // the face's light rim
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.drawEllipse(r);
        if (rim) {
            p.setPen(QPen(QColor(255, 255, 255, 90), qMax(1.5, r.height() * 0.05)));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // The rim starts at 30 degrees and spans 120, ending at 150, so it is centred on the
            // top of the face.
            p.drawArc(r.adjusted(r.width() * 0.12, r.height() * 0.1, -r.width() * 0.12, -r.height() * 0.3),
                      30 * 16, 120 * 16);
        }
    }
};

HomeButton::HomeButton(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("HomeButton"));
    setCursor(Qt::PointingHandCursor);
    auto* base = new Face(this);
    base->setObjectName(QStringLiteral("backBtn"));
    m_backBtn = base;
    auto* face = new Face(this);
    face->setObjectName(TOP_BTN);
    face->rim = true;
    m_topBtn = face;
    m_picture = new PictureBox(m_topBtn);
    m_picture->setObjectName(QStringLiteral("modelImg"));
    m_titleLabel = new QLabel(m_topBtn);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edward = new QWidget(this);
    m_edward->setObjectName(QStringLiteral("edward"));
    m_edward->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_edward->hide();
    m_levelLabel = new QLabel(m_edward);
    m_levelLabel->setObjectName(QStringLiteral("levelLabel"));
    m_levelLabel->setAlignment(Qt::AlignCenter);
    m_levelLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_levelLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // The whole button is its tap area; a press sinks the face, the first move of a press
    // closes an open balloon, a tap sends the level up the road.
    m_tap = new TapTracker(this, [this] { tapped(); });
    // A press arms m_pressed for the first move, which eventFilter() looks for, and lowers the
    // face.
    m_tap->onPress = [this] {
        m_pressed = true;
        sink(true);
    };
    m_tap->onChange = [this] {
        if (!m_tap->isDown()) sink(false);
    };
    installEventFilter(this);
    // Comes last because it colours the base, the face and the title, which must all exist by now.
    setViewState(DISABLE);
}

HomeButton::~HomeButton() {
    // A marker placed in the parent is not a child of the button, so the widget tree would not
    // delete it along with the button. One whose parent is the button itself is left to Qt.
    if (m_upDownTip && m_upDownTip->parent() != this) delete m_upDownTip.data();
}

UpDownGroup* HomeButton::upDownTip() const {
    return m_upDownTip;
}

SingleHomeGroup* HomeButton::stretch() const {
    // Walks up through all ancestors, so the button may sit at any depth; the result is null when
    // it is not inside a stretch.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* s = dynamic_cast<SingleHomeGroup*>(w)) return s;
    return nullptr;
}

void HomeButton::setViewState(const QString& state) {
    m_viewState = state;
    // The casts hold because the constructor stores nothing but Face objects in these two
    // pointers; a part of another type there would break them.
    auto* base = static_cast<Face*>(m_backBtn);
    auto* face = static_cast<Face*>(m_topBtn);
    // Any state other than NORMAL gets the grey look. The colours are copied here, so a change to
    // topColor or backColor shows only after the next call.
    const bool on = state == NORMAL;
    base->fill = on ? backColor : kDisableBase;
    face->fill = on ? topColor : kDisableFace;
    m_titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                    .arg(Style::css(on ? QColor(Qt::white) : kLabelGrey)));
    base->update();
    face->update();
}

void HomeButton::controlBtn(const QString& state) {
    // An empty argument means the state held in the level's own data.
    const QString s = state.isEmpty() ? btnData.btnState() : state;
    if (btnData.isLast()) setUpDownTip(QStringLiteral("add"));
    switch (RoadLayout::lookFor(s, btnData.edward())) {
    case RoadLayout::Look::Trophy:
        if (!m_trophy) {
            // Made while m_edward is still hidden, so that showing m_edward below shows the
            // picture too; a child added to a widget already on show would need its own show().
            m_trophy = new PictureBox(m_edward);
            m_trophy->setObjectName(QStringLiteral("trophy"));
            m_backBtn->hide();
            m_topBtn->hide();
            m_edward->show();
            // The trophy was created after the label and would cover the number without this.
            m_levelLabel->raise();
            layoutParts();
        }
        m_trophy->setSource(QStringLiteral("Asset/Exam/") + btnData.edward());
        if (btnData.level() > 0) m_levelLabel->setText(QString::number(btnData.level()));
        break;
    case RoadLayout::Look::Normal:
        setViewState(NORMAL);
        break;
    case RoadLayout::Look::Disable:
        setViewState(DISABLE);
        break;
    case RoadLayout::Look::Unchanged:
        break;
    }
}

void HomeButton::makeMarker() {
    // At most one marker exists at a time: a second request keeps it, and the callers then just
    // replace its text.
    if (m_upDownTip) return;
    // The marker stands just above the button, beside it in the stretch, so that it is not
    // cut off by the button's own box.
    QWidget* host = parentWidget() ? parentWidget() : this;
    m_upDownTip = new UpDownGroup(host);
    m_upDownTip->setLabelColr(topColor);
    // Placed before it is shown, so it does not appear first at a default position. If the button
    // has no size yet, layoutParts() returns early and the next resize places the marker.
    layoutParts();
    m_upDownTip->show();
    m_upDownTip->raise();
}

// Keeps the marker and the level's isLast flag in step; an action other than "add" or "remove"
// changes nothing.
void HomeButton::setUpDownTip(const QString& action) {
    if (action == QLatin1String("add")) {
        makeMarker();
        btnData.setIsLast(true);
        m_upDownTip->setLabelStr(Config::language().text(QStringLiteral("upDown"), QStringLiteral("c")));
    } else if (action == QLatin1String("remove")) {
        if (m_upDownTip) delete m_upDownTip.data();
        btnData.setIsLast(false);
    }
}

// Sets only the marker's text and leaves isLast alone, unlike setUpDownTip(). A kind other than
// "start" or "last" gets the text under "b".
void HomeButton::addUpDownTip(const QString& kind) {
    makeMarker();
    const QString key = kind == QLatin1String("start")  ? QStringLiteral("a")
                        : kind == QLatin1String("last") ? QStringLiteral("c")
                                                        : QStringLiteral("b");
    m_upDownTip->setLabelStr(Config::language().text(QStringLiteral("upDown"), key));
}

void HomeButton::setEdward() {
    if (!m_trophy) {
        m_trophy = new PictureBox(m_edward);
        m_trophy->setObjectName(QStringLiteral("trophy"));
        m_backBtn->hide();
        m_topBtn->hide();
        layoutParts();
    }
    m_trophy->setSource(QStringLiteral("Asset/Exam/") + btnData.edward());
}

void HomeButton::sink(bool down) {
    // Several paths ask for the same state, such as a release followed by the tap itself, so a
    // repeat returns without a new layout.
    if (m_sunk == down) return;
    m_sunk = down;
    layoutParts();
}

void HomeButton::tapped() {
    // The face is raised and the press disarmed before the event goes out, so listeners find the
    // button back at rest.
    sink(false);
    m_pressed = false;
    CustomEvent e(CustomEvent::CLICK_BTN, true);
    e.btnData = btnData.value();
    dispatchEvent(e);
}

bool HomeButton::eventFilter(QObject* watched, QEvent* event) {
    // Clearing m_pressed makes this a single event per press; further moves find it false and stay
    // silent.
    if (watched == this && event->type() == QEvent::MouseMove && m_pressed) {
        m_pressed = false;
        dispatchEvent(HIDE_SHOW_TIP, true);
    } else if (watched == this && (event->type() == QEvent::Leave || event->type() == QEvent::FocusOut)) {
        m_pressed = false;
        sink(false);
    }
    return DispatcherWidget::eventFilter(watched, event);
}

void HomeButton::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void HomeButton::moveEvent(QMoveEvent*) {
    // A marker in the parent uses the parent's coordinates, so it has to be moved along; one
    // inside the button travels with it.
    if (m_upDownTip && m_upDownTip->parentWidget() != this) layoutParts();
}

void HomeButton::layoutParts() {
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    const double H = Config::screenHeight();
    // With a screen height of 800 the drop is 8. A button 80 high then has a base from 8 to 80 and
    // a face from 0 to 72, and the sunk face moves to 8, where it covers the base exactly.
    const int drop = qRound(0.01 * H);
    // The base fills the box; the face is as high less the drop, and sinks by the drop.
    m_backBtn->setGeometry(0, drop, w, h - drop);
    m_topBtn->setGeometry(0, m_sunk ? drop : 0, w, h - drop);
    const QRect faceRect = m_topBtn->rect();
    m_picture->setGeometry(faceRect.adjusted(w / 5, h / 6, -w / 5, -h / 6));
    // Setting the source only when it differs spares the picture box a repeat on every press,
    // since sinking the face also runs this layout.
    if (m_picture->source() != modelImg) m_picture->setSource(modelImg);
    m_picture->setVisible(!modelImg.isEmpty());
    m_titleLabel->setGeometry(faceRect);
    m_titleLabel->setText(showStr);
    // The title and the picture exclude each other: the text shows only when modelImg is empty.
    m_titleLabel->setVisible(modelImg.isEmpty());
    // A contrast level names several sounds: a smaller label, whatever its length.
    const double labelPx = btnData.mp3().isEmpty() ? 0.3 * h : 0.023 * H;
    m_titleLabel->setFont(Style::lessonFont(labelPx, true));

    // The trophy keeps its proportions inside the button's box, centred.
    const int trophy = qMin(h, qRound(0.1 * H));
    if (m_trophy) {
        m_edward->setGeometry((w - trophy) / 2, 0, trophy, trophy);
        m_trophy->setGeometry(0, 0, trophy, trophy);
        m_levelLabel->setGeometry(0, trophy / 3, trophy, trophy / 3);
        m_levelLabel->setFont(Style::font(trophy * 0.2, true));
    }
    if (m_upDownTip) {
        const int mh = qRound(0.04 * H);
        // The marker may be wider than the button and is then centred over it. With a height of
        // 800 and a button 80 wide it is 88 by 32, so it sticks out 4 on each side and its lower
        // edge meets the button's top.
        const int mw = qMax(w, qRound(0.11 * H));
        if (m_upDownTip->parentWidget() == this)
            m_upDownTip->setGeometry((w - mw) / 2, 0, mw, mh);
        else
            m_upDownTip->setGeometry(x() + (w - mw) / 2, y() - mh, mw, mh);
    }
}
