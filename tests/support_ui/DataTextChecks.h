#pragma once
// Checks that text from data files, the store or the network is shown as the text it is.
// Header only, outside tests/support: the support library links no widgets.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace DataTextChecks {

/// Side of the picture that pictureMarkup() refers to.
constexpr int kPictureSide = 240;

/// Markup that draws a local picture when a label takes it as rich text; the picture is made
/// in `dir`.
inline QString pictureMarkup(const QTemporaryDir& dir) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("drawn.png"));
    QImage picture(kPictureSide, kPictureSide, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(path);
    return QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(path).toString());
}

/// True when the label would show its text as rich text.
inline bool showsRich(const QLabel* label) {
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

/// The labels under `root` (and `root` itself) that would interpret the raw text `markup`:
/// labels shown as rich text whose text holds it unescaped. Named by object name.
inline QStringList labelsInterpreting(const QWidget* root, const QString& markup) {
    QList<const QLabel*> labels;
    if (auto* self = qobject_cast<const QLabel*>(root)) labels << self;
    for (const QLabel* l : root->findChildren<QLabel*>())
        labels << l;
    QStringList found;
    for (const QLabel* l : labels)
        if (showsRich(l) && l->text().contains(markup.left(8))) found << l->objectName();
    return found;
}

} // namespace DataTextChecks
