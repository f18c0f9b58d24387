/*
 * Fills a lesson row's icon, title and star from one entry and passes a tap on with that entry.
 * setData() comes first, since the tap, the seen mark and addIco() all use the entry it keeps.
 */
#include "textbook/CustomIconItemRenderer.h"

#include "core/records/EntryType.h"
#include "shell/Style.h"
#include "textbook/BookControlData.h"

CustomIconItemRenderer::CustomIconItemRenderer(QWidget* parent) : IconRow(parent) {
    setObjectName(QStringLiteral("LessonRowRender"));
}

void CustomIconItemRenderer::tapped() {
    // A tap anywhere on the row goes to the textbook controller.
    BookControlData::getInstance().decideData(m_entry, QStringLiteral("learn"), this);
}

// The first match wins: an entry with webType EXAM gets exam.png even when isVideo() is true, and
// one that matches nothing gets book.png.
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
    icon()->setSource(entry.img());
    setText(entry.title());
    // Both branches are needed when a row is given a second entry: without the clearing, a seen
    // entry's star would stay on an unseen one.
    if (entry.hasSee())
        setDecoratorSource(Style::starFullPicture);
    else
        clearDecorator();
}

void CustomIconItemRenderer::setHasSee() {
    if (m_entry.isNull() || m_entry.hasSee()) return;
    m_entry.setHasSee(true);
    setDecoratorSource(Style::starFullPicture);
}

void CustomIconItemRenderer::addIco() {
    if (!icon()->hasPicture()) icon()->setSource(m_entry.img());
}
