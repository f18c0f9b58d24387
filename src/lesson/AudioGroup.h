#pragma once
// The lesson page's audio bar: a play button with three faces and a track whose knob and
// filled part follow the progress of the page's whole-lesson sound. The bar plays nothing
// itself: it tells its owner when to start or stop ("controlAudio"), and the owner feeds it
// the progress rate (setProgress) and reads its button's state.
#include "lesson/PageTween.h"
#include "lesson/PlayButton.h"

#include <memory>

class AudioGroup : public DispatcherWidget {
public:
    /// To the owner: the button's state has changed by a tap; read btn()->currentState().
    static inline const QString CONTROL_AUDIO = QStringLiteral("controlAudio");
    static constexpr int kPlayMs = 260;
    static constexpr int kStopMs = 200;

    explicit AudioGroup(QWidget* parent = nullptr);
    ~AudioGroup() override;

    PlayButton* btn() const { return m_btn; }
    /// The share of the line already played, 0 to 1; not a number leaves the knob where it is.
    void setProgress(double rate);

    /// The knob's x on the track, the filled part's width, and how far the knob can travel
    /// (0.9 of the bar's width less 1.3 of its height).
    double knobX() const;
    double filledWidth() const;
    double travel() const;
    /// The knob's x at the last stop.
    double prePosition() const { return m_prePosition; }

    bool isPlayAnimating() const { return m_playMove.isPlaying(); }
    bool isStopAnimating() const { return m_stopMove.isPlaying(); }

    QWidget* rectProgress() const { return m_rectProgress; }
    QWidget* progressRect() const { return m_progressRect; }
    QWidget* tipCirl() const { return m_tipCirl; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct KnobMove {
        double from = 0;
        double to = 0;
    };
    void onButtonControl();
    void onButtonHand();
    void startStop();
    void setKnob(double x, bool withFill = true);
    void setLit(double lit);
    void layoutParts();

    PlayButton* m_btn;
    QWidget* m_rectProgress;
    QWidget* m_progressRect;
    QWidget* m_tipCirl;
    QWidget* m_cover;
    KnobMove m_cirlMove;     // stop animation: from the knob's x
    KnobMove m_cirlPlayMove; // play animation: to prePosition
    PageTween m_stopMove{kStopMs};
    PageTween m_playMove{kPlayMs};
    double m_prePosition = 0;
    double m_knobShare = 0; // knob x over travel, kept across resizes
    double m_lit = 0;       // 1 while playing: the fill and knob show full colour
    double m_litFrom = 0;
    friend class TrackPart;
};
