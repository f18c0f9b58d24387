#pragma once
// A video row of the grammar video screen: an icon row with the video's title (font family
// "rl"), its icon (the entry's `img`: empty until watched, then the star) and a play picture
// at its end. A tap goes to onTap. Other video lists use it with their own decorator, which
// may show only on the entries that have a web address (`webUrl`).
#include "core/records/VideoEntry.h"
#include "textbook/IconRow.h"

#include <functional>

class GrammarVideoRender : public IconRow {
public:
    static inline const QString kDecorator = QStringLiteral("Picture/ClassList/video.png");

    explicit GrammarVideoRender(QWidget* parent = nullptr);
    /// A row with its own decorator picture, shown on every entry or only on entries with a
    /// `webUrl`.
    GrammarVideoRender(QWidget* parent, const QString& decorator, bool decoratorByWebUrl);
    void setData(const VideoEntry& entry);
    VideoEntry data() const { return m_entry; }
    /// Shows the entry's `img` as the icon when the icon shows no picture yet.
    void addIco();

    std::function<void(GrammarVideoRender* row)> onTap;

protected:
    void tapped() override;

private:
    VideoEntry m_entry;
    bool m_decoratorByWebUrl = false;
};
