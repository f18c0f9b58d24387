#include "textbook/CustomIconItemRenderer.h"

#include "core/records/EntryType.h"
#include "shell/CardPainter.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "textbook/BookControlData.h"

#include <QLabel>
#include <QPainter>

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
    // A tap anywhere on the row goes to the textbook controller.
    m_tap = new TapTracker(
        this, [this] { BookControlData::getInstance().decideData(m_entry, QStringLiteral("learn"), this); });
    m_tap->onChange = [this] { update(); };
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
    const QRectF card = QRectF(rect()).adjusted(0, 0, 0, -2);
    // The row looks pressed from the press to the release, dragged or not.
    CardPainter::paint(p, card, height() * 0.16, m_tap->isDown() ? Style::rowPressed : Style::card,
                       Style::rowShadow, 2);
}
