/*
 * Covers the host with a scrim and centres a card holding two exchangeable faces, download
 * progress and network error. The constructor builds the widget tree once; layoutAll() gives it
 * pixel geometry on every resize, and placeBar() moves the bar's parts from the stored rate, after
 * a resize as well as on new progress. The hidden flags of load and net are the state that tells
 * which face is up, and showing, closing and error reporting all work through them. Closing
 * therefore has to look at the faces before setVisible() resets them.
 */
#include "textbook/DownLoadGroup.h"

#include "shell/CloseBtn.h"
#include "shell/PaintedWidget.h"
#include "shell/Style.h"
#include "shell/TapLabel.h"
#include "shell/TapTracker.h"
#include "textbook/LoaderStop.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
void paintCard(QPainter& p, const QWidget& w) {
    p.setPen(Qt::NoPen);
    p.setBrush(Style::card);
    // The corner radius follows the shorter side: a 360 x 200 card gets 12.
    const double r = 0.06 * qMin(w.width(), w.height());
    p.drawRoundedRect(QRectF(w.rect()), r, r);
}

void paintPill(QPainter& p, const QWidget& w, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Half the height as radius turns both ends into semicircles: a bar 8 high gets radius 4.
    const double r = w.height() / 2.0;
    p.drawRoundedRect(QRectF(w.rect()), r, r);
}

void paintMarker(QPainter& p, const QWidget& w) {
    const QRectF r = QRectF(w.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Style::card, qMax(2.0, 0.18 * r.width())));
    p.setBrush(Style::accent);
    p.drawEllipse(r);
}

QLabel* faceLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Style::css(Style::text)));
    return l;
}
} // namespace

DownLoadGroup::DownLoadGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("DownLoadGroup"));
    m_card = new PaintedWidget(this, paintCard);
    m_card->setObjectName(QStringLiteral("card"));
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents, false); // its controls take taps

    load = new QWidget(m_card);
    load->setObjectName(QStringLiteral("load"));
    m_loadLabel = faceLabel(load, QStringLiteral("正在下载课程，请稍候……"));
    // The track is the loaded colour; progressRect covers what is still to load.
    track = new PaintedWidget(load, [](QPainter& p, const QWidget& w) { paintPill(p, w, Style::primary); });
    track->setObjectName(QStringLiteral("track"));
    progressRect =
        new PaintedWidget(track, [](QPainter& p, const QWidget& w) { paintPill(p, w, Style::divider); });
    progressRect->setObjectName(QStringLiteral("progressRect"));
    // A child of load rather than of track, because the marker is taller than the bar and a parent
    // clips its children.
    point = new PaintedWidget(load, paintMarker);
    point->setObjectName(QStringLiteral("point"));

    net = new QWidget(m_card);
    net->setObjectName(QStringLiteral("net"));
    m_netLabel = faceLabel(net, QStringLiteral("网络异常，请检查网络连接！"));
    netBtn = new TapLabel(QStringLiteral("知道了"), net, [this] { closePopUp(); });
    netBtn->setObjectName(QStringLiteral("netBtn"));
    netBtn->setAlignment(Qt::AlignCenter);

    // Created after both faces, so it stacks above them; layoutAll() lets its lower edge reach
    // slightly into their area.
    closeArea = new QWidget(m_card);
    closeArea->setObjectName(QStringLiteral("closeArea"));
    closeArea->setCursor(Qt::PointingHandCursor);
    new TapTracker(closeArea, [this] { closePopUp(); });
    m_cross = new CloseBtn(closeArea);

    net->hide();
}

void DownLoadGroup::setProgressLength(double rate) {
    // The rate is stored as well as applied, so that layoutAll() can place the bar again after a
    // resize.
    m_rate = qBound(0.0, rate, 1.0);
    placeBar();
}

void DownLoadGroup::setVisible(bool visible) {
    // show() and hide() arrive here too, since both call this virtual method, so hiding also
    // brings back the loading face and makes showsError() false.
    net->hide();
    load->show();
    if (visible) raise();
    DispatcherWidget::setVisible(visible);
}

void DownLoadGroup::showNetError(const QString& kind) {
    m_type = kind;
    load->hide();
    net->show();
}

bool DownLoadGroup::showsError() const {
    // Reads the face's own hidden flag; isVisible() would also be false whenever the pop-up itself
    // is hidden.
    return !net->isHidden();
}

void DownLoadGroup::closePopUp() {
    // This test has to come before setVisible(false), which shows load again and would make the
    // first condition true on every close. An error of kind "show" thus closes without stopping
    // the loader.
    if (!load->isHidden() || m_type == DOWN) LoaderStop::stopDownLoad();
    setVisible(false);
}

void DownLoadGroup::resizeEvent(QResizeEvent*) {
    layoutAll();
}

void DownLoadGroup::layoutAll() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    // The card is a little wider than the track, which keeps to the pop-up's width share.
    const int trackW = qRound(kTrackShare * W);
    // At width 400 the track is 320 and each side 20, so the card is 360 wide and starts at x =
    // 20.
    const int side = qRound(0.05 * W);
    const int cardW = trackW + 2 * side;
    const int cardH = qRound(0.42 * unit);
    m_card->setGeometry((W - cardW) / 2, (H - cardH) / 2, cardW, cardH);
    const int cross = qRound(0.1 * unit);
    closeArea->setGeometry(cardW - cross - side / 2, side / 2, cross, cross);
    const int c = qRound(0.4 * cross);
    m_cross->setGeometry((cross - c) / 2, (cross - c) / 2, c, c);

    const QRect inner(0, cross, cardW, cardH - cross);
    for (QWidget* face : {load, net})
        face->setGeometry(inner);
    const QFont f = Style::font(0.042 * unit);
    m_loadLabel->setFont(f);
    m_loadLabel->setGeometry(side, 0, trackW, qRound(0.12 * unit));
    // The track needs its height before placeBar() runs, which derives the cover and the marker
    // from it.
    const int barH = qMax(6, qRound(0.022 * unit));
    track->setGeometry(side, qRound(0.17 * unit), trackW, barH);
    placeBar();

    m_netLabel->setFont(f);
    m_netLabel->setGeometry(side, 0, trackW, qRound(0.12 * unit));
    netBtn->setFont(Style::font(0.042 * unit, true));
    const int bw = qRound(0.5 * trackW), bh = qRound(0.1 * unit);
    netBtn->setGeometry((cardW - bw) / 2, qRound(0.15 * unit), bw, bh);
    // The radius is written in pixels, so the style sheet has to be rebuilt with each new button
    // height.
    netBtn->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: %2px;")
                              .arg(Style::css(Style::primary))
                              .arg(bh / 2));
}

void DownLoadGroup::placeBar() {
    // The track is 0.8 of the width, rounded; what is still to load runs to its end.
    const int done = qRound(kTrackShare * width() * m_rate);
    const int barH = track->height();
    // At width 400 and rate 0.25, done is 80 and the cover spans 80 to 320 of the track, 240 wide.
    // At rate 1 done equals the rounded track width, so the cover is empty.
    progressRect->setGeometry(done, 0, qMax(0, track->width() - done), barH);
    const int d = qMax(12, 3 * barH);
    // With a bar 8 high the marker is 24 across and starts 12 left of the loaded end and 8 above
    // the track, which centres it on both axes.
    point->setGeometry(track->x() + done - d / 2, track->y() + barH / 2 - d / 2, d, d);
}

void DownLoadGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::scrim);
}

// The pop-up covers its host: taps on it go no further.
void DownLoadGroup::mousePressEvent(QMouseEvent* e) {
    // The default handler ignores a press, which would hand it on to the parent widget.
    e->accept();
}

void DownLoadGroup::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
