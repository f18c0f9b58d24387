#pragma once
// The teaching video of a sound lesson: a picture surface without control bar, fitted into the
// group with the video's proportions, and the stop overlay over it (a play mark and a caption)
// shown before the first play and whenever the video rests. The rules (PhoneticVideoRules)
// decide every tap; a tap anywhere in the group is one tap.
#include "phonetics/PhoneticVideoRules.h"

#include <QWidget>
#include <functional>

class PhoneticVideoGroup : public QWidget {
public:
    explicit PhoneticVideoGroup(QWidget* parent = nullptr);
    ~PhoneticVideoGroup() override;

    PhoneticVideoRules rules;
    /// Called after each tap has been handled by the rules.
    std::function<void()> onTap;

    QWidget* videoUi = nullptr;
    QWidget* videoStopState = nullptr;

    void setVideoUrl(const QString& url) { rules.videoUrl = url; }
    void PlayVideo() { rules.PlayVideo(); }
    void cleanAll() { rules.cleanAll(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_surface = nullptr;
    QSize m_video{16, 9};
};
