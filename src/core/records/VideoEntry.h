#pragma once
// One video of a list: the videos of the phonetics section and of the grammar video levels.
#include "core/records/Record.h"

class VideoEntry : public Record {
public:
    using Record::Record;
    static VideoEntry create() { return VideoEntry(fresh()); }

    QString title() const { return text(QStringLiteral("title")); }
    void setTitle(const QString& v) const { set(QStringLiteral("title"), v); }
    /// Cloud path of the video.
    QString url() const { return text(QStringLiteral("url")); }
    void setUrl(const QString& v) const { set(QStringLiteral("url"), v); }
    /// Short local name of the video (may be empty).
    QString redUrl() const { return text(QStringLiteral("redUrl")); }
    void setRedUrl(const QString& v) const { set(QStringLiteral("redUrl"), v); }
    QString webUrl() const { return text(QStringLiteral("webUrl")); }
    void setWebUrl(const QString& v) const { set(QStringLiteral("webUrl"), v); }
    /// The row icon: empty until the video was opened once.
    QString img() const { return text(QStringLiteral("img")); }
    void setImg(const QString& v) const { set(QStringLiteral("img"), v); }
};
