#pragma once
// A picture drawn smoothly at the widget's size, keeping its proportions, centred. It takes no
// taps. The picture comes from the app package (setSource), from a lesson media address
// (setAddress: a local file, or a server address fetched once; a picture that cannot be had
// leaves the space empty) or is given drawn (setPixmap). With rounded corners the picture is
// clipped to them.
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <memory>

class HttpReply;

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    /// Loads the picture at a package path ("" shows nothing).
    void setSource(const QString& path);
    /// Shows the picture at a lesson media address (local, packaged or server).
    void setAddress(const QString& address);
    /// Shows a picture given as it is.
    void setPixmap(const QPixmap& pixmap);
    /// The path or address last given ("" for a picture given as it is).
    QString source() const { return m_source; }
    QPixmap pixmap() const { return m_pixmap; }
    bool hasPicture() const { return !m_pixmap.isNull(); }
    /// The picture's own size (empty without a picture).
    QSize pictureSize() const { return m_pixmap.size(); }
    /// Rounded corners: their radius as a share of the widget's shorter side (0: square).
    void setCornerShare(double share);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicture(const QString& source, const QPixmap& pixmap);

    QString m_source;
    QPixmap m_pixmap;
    double m_cornerShare = 0;
    std::shared_ptr<HttpReply> m_reply;
};
