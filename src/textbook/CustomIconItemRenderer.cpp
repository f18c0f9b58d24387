#include "textbook/CustomIconItemRenderer.h"

#include "core/records/EntryType.h"
#include "platform/Platform.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"
#include "textbook/TouchScrollArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

// ---- PictureBox --------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setSource(const QString& path) {
    m_source = path;
    m_pixmap = path.isEmpty() ? QPixmap() : QPixmap(Platform::package().filePath(path));
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize s = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_pixmap);
}

// ---- CustomIconItemRenderer --------------------------------------------------------------

CustomIconItemRenderer::CustomIconItemRenderer(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("LessonRowRender"));
    setCursor(Qt::PointingHandCursor);
    m_icon = new PictureBox(this);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText); // titles come from the home list file
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(Style::css(Style::text)));
}

QString CustomIconItemRenderer::iconFor(const LessonEntry& entry) {
    const QString web = entry.webType();
    if (web == EntryType::EXAM) return QStringLiteral("Picture/ClassList/exam.png");
    if (web == EntryType::QUESTION) return QStringLiteral("Picture/ClassList/student.png");
    if (web == EntryType::ANSWER) return QStringLiteral("Picture/ClassList/teacher.png");
    if (web == EntryType::PDF) return QStringLiteral("Picture/ClassList/Pdf.png");
    if (entry.isVideo()) return QStringLiteral("Picture/ClassList/video.png");
    return QStringLiteral("Picture/ClassList/book.png");
}

void CustomIconItemRenderer::setData(const LessonEntry& entry) {
    m_entry = entry;
    if (entry.img().isEmpty()) entry.setImg(iconFor(entry));
    m_icon->setSource(entry.img());
    m_label->setText(entry.title());
    setAccessibleName(entry.title());
    if (entry.hasSee())
        setDecoratorSource(Style::starFullPicture);
    else if (m_decorator)
        m_decorator->setSource(QString());
    layoutParts();
}

void CustomIconItemRenderer::setDecoratorSource(const QString& path) {
    if (!m_decorator) {
        m_decorator = new PictureBox(this);
        m_decorator->setObjectName(QStringLiteral("decorator"));
        m_decorator->show();
    }
    m_decorator->setSource(path);
    layoutParts();
}

void CustomIconItemRenderer::setDecoratorWidth(double w) {
    if (m_decoratorWidth == w) return;
    m_decoratorWidth = w;
    layoutParts();
    updateGeometry();
}

void CustomIconItemRenderer::setDecoratorHeight(double h) {
    if (m_decoratorHeight == h) return;
    m_decoratorHeight = h;
    layoutParts();
    updateGeometry();
}

void CustomIconItemRenderer::setHasSee() {
    if (m_entry.isNull() || m_entry.hasSee()) return;
    m_entry.setHasSee(true);
    setDecoratorSource(Style::starFullPicture);
}

void CustomIconItemRenderer::addIco() {
    if (!m_icon->hasPicture()) m_icon->setSource(m_entry.img());
}

void CustomIconItemRenderer::resizeEvent(QResizeEvent*) {
    layoutParts();
}

void CustomIconItemRenderer::layoutParts() {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const int pad = qRound(H * 0.2);
    const int iconSide = qRound(H * 0.62);
    m_icon->setGeometry(pad, (H - iconSide) / 2, iconSide, iconSide);
    int right = W - pad;
    if (m_decorator) {
        QSize natural = m_decorator->pictureSize();
        if (natural.isEmpty()) natural = QSize(iconSide / 2, iconSide / 2);
        const int dw = qRound(m_decoratorWidth.value_or(natural.width()));
        const int dh = qRound(m_decoratorHeight.value_or(natural.height()));
        m_decorator->setGeometry(right - dw, (H - dh) / 2, dw, dh);
        right -= dw + pad / 2;
    }
    const int labelX = m_icon->geometry().right() + pad * 3 / 4;
    m_label->setFont(Style::font(qMax(14.0, H * 0.25)));
    m_label->setGeometry(labelX, 0, qMax(0, right - labelX), H);
}

void CustomIconItemRenderer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -2);
    const double r = height() * 0.16;
    p.setBrush(QColor(20, 40, 80, 16));
    p.drawRoundedRect(card.translated(0, 2), r, r);
    p.setBrush(m_pressed ? Style::rowPressed : Style::card);
    p.drawRoundedRect(card, r, r);
}

void CustomIconItemRenderer::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_pressed = true;
    m_pressAt = e->globalPosition().toPoint();
    update();
}

void CustomIconItemRenderer::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    update();
    const QPoint moved = e->globalPosition().toPoint() - m_pressAt;
    if (moved.manhattanLength() > TouchScrollArea::tapSlop() || !rect().contains(e->position().toPoint()))
        return;
    BookControlData::getInstance().decideData(m_entry, QStringLiteral("learn"), this);
}
