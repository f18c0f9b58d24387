#pragma once
// The level chooser at the top of the grammar video screen: an endless strip of level
// pictures that the learner drags or flings sideways, one picture at a time (CarouselCore).
// It starts on the level stored under "cenNum" and announces a new level with the event
// "slideMenu" (GrammarVideo::CustomEvent, seletcNum = the level). It writes nothing to the
// store. The strip is redrawn at every pointer move; the speed decays and the settle glides on
// the frames of the app's scheduler.
#include "lesson/CarouselCore.h"
#include "lesson/CustomEvent.h"
#include "shell/DispatcherWidget.h"

#include <memory>

class PictureBox;

class CustomCarouselList : public DispatcherWidget {
public:
    /// Milliseconds of one displayed frame.
    static constexpr int kFrameMs = 16;

    explicit CustomCarouselList(QWidget* parent = nullptr);
    ~CustomCarouselList() override;

    /// The pictures, one per level; set before the carousel is laid out.
    void setCarouseAc(const QStringList& pictures);
    QStringList carouseAc() const { return m_ac; }

    CarouselCore* core() const { return m_core.get(); }
    /// The holder that shows a role's picture.
    PictureBox* holder(CarouselCore::Role role) const;
    bool isListening() const { return m_listening; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void listen(bool on);
    void updateTicker();
    void place();
    void announce(int level);

    QStringList m_ac;
    std::unique_ptr<CarouselCore> m_core;
    PictureBox* m_holders[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<GrammarVideo::CustomEvent> m_event; // made at the first announcement
    bool m_listening = false;
    int m_ticker = 0;
};
