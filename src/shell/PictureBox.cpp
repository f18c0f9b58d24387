/*
 * Holds one pixmap and paints it fitted into the widget. The three setters go through
 * showPicture(), which drops a request still under way before it stores the new source and
 * picture. Only a server address fills the pixmap later, from the reply's callback.
 */
#include "shell/PictureBox.h"

#include "core/records/MediaAddress.h"
#include "platform/HttpClient.h"
#include "platform/Platform.h"

#include <QPainter>
#include <QPainterPath>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The reply's callbacks use this, so a running request is aborted before the object goes.
PictureBox::~PictureBox() {
    if (m_reply) m_reply->abort();
}

// Aborting first keeps a slow reply to an earlier address from replacing the newer picture.
void PictureBox::showPicture(const QString& source, const QPixmap& pixmap) {
    if (m_reply) m_reply->abort();
    m_reply.reset();
    m_source = source;
    m_pixmap = pixmap;
    update();
}

void PictureBox::setSource(const QString& path) {
    showPicture(path, path.isEmpty() ? QPixmap() : QPixmap(Platform::package().filePath(path)));
}

void PictureBox::setPixmap(const QPixmap& pixmap) {
    showPicture(QString(), pixmap);
}

// The old picture is cleared at once, so the space stays empty while the new one loads, and also
// if the request fails or the body is not a readable image.
void PictureBox::setAddress(const QString& address) {
    showPicture(address, QPixmap());
    const QUrl url = MediaAddress::toUrl(address);
    if (url.isLocalFile()) {
        m_pixmap = QPixmap(url.toLocalFile());
    } else if (url.isValid() && !url.isEmpty()) {
        m_reply = Platform::http().get(url);
        if (m_reply) {
            m_reply->onFinished = [this](const QByteArray& body) {
                QPixmap pm;
                if (pm.loadFromData(body)) m_pixmap = pm;
                m_reply.reset();
                update();
            };
            m_reply->onError = [this](int, const QString&) { m_reply.reset(); };
        }
    }
}

void PictureBox::setCornerShare(double share) {
    m_cornerShare = share;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (m_pixmap.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // A picture of 200 x 100 in a box of 100 x 100 is drawn 100 x 50, with 25 pixels free above
    // and below.
    const QSize s = m_pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    if (m_cornerShare <= 0) {
        p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_pixmap);
        return;
    }
    // The clip follows the drawn picture and not the widget, so the corners stay rounded when
    // there are empty margins; the radius still comes from the widget's shorter side.
    const QRectF r(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), QSizeF(s));
    const double radius = qMin(width(), height()) * m_cornerShare;
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.setClipPath(clip);
    p.drawPixmap(r.toRect(), m_pixmap);
}
