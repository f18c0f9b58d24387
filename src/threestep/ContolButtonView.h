#pragma once
// The control bar of the learn step: the buttons play, loop, key and subBtn in a row, their
// pictures from "Asset/learnClassAsset/". Each tap reports "controlPlay" (CustomEvent) with
// controlWhat: "pause" or "play" from the play button, which toggles isStop ("play.png" while
// it is false, "stop.png" while true), else the button's name; the loop button shows
// "loopIng.png" while its loop state is on. The letter lesson's bar adds a video button
// (LetterContolButtonView); here setVideo() does nothing.
#include "shell/DispatcherWidget.h"
#include "threestep/CustomEvent.h"

#include <QList>

namespace ThreeStep {

class CustomButton;

class ContolButtonView : public DispatcherWidget {
public:
    static inline const QString ASSET = QStringLiteral("Asset/learnClassAsset/");

    explicit ContolButtonView(QWidget* parent = nullptr);

    bool isStop() const { return m_isStop; }
    /// Set by the host whenever its stopped flag changes.
    void setIsStop(bool stop);
    bool isLoop() const { return m_isLoop; }
    virtual void setVideo(const QString& video) { Q_UNUSED(video); }

    CustomButton* play() const { return m_play; }
    CustomButton* loop() const { return m_loop; }
    CustomButton* key() const { return m_key; }
    CustomButton* subBtn() const { return m_subBtn; }

protected:
    /// Adds a button at the end of the row.
    CustomButton* addButton(const QString& name, const QStringList& pictures);
    void send(const QString& what);
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<CustomButton*> m_row;
    CustomButton* m_play;
    CustomButton* m_loop;
    CustomButton* m_key;
    CustomButton* m_subBtn;
    bool m_isStop = false;
    bool m_isLoop = false;
    CustomEvent m_event{CustomEvent::CONTROL_PLAY};
};

} // namespace ThreeStep
