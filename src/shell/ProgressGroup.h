#pragma once
// The overlay that covers a screen while a course controller downloads a lesson: one bar that
// grows from 0 to the overlay's full width, a caption, two sub labels and a close cross. It
// only draws the bar at the rate it is given and asks to be closed ("closeEvent" on every tap
// of the close area); its owner decides what closing means.
#include "shell/BackInterfaces.h"
#include "shell/DispatcherWidget.h"

class QLabel;
class CloseBtn;
class FadeEffect;

class ProgressGroup : public DispatcherWidget, public IBackClean {
public:
    static inline const QString CLOSE_EVENT = QStringLiteral("closeEvent");

    explicit ProgressGroup(QWidget* parent = nullptr);
    /// The hidden overlay of a screen ("progress") with the fade that takes it away; at the
    /// end of the fade the overlay hides. The screen owns the fade.
    static ProgressGroup* makeWithFade(QWidget* screen, FadeEffect*& fade);

    /// Bar width = the overlay's current width x rate (not limited, not redone on resize).
    void setProgress(double rate);
    /// The texts of a download under way (the overlay starts with them).
    void showLoading();
    /// The texts of a download that stopped: a caption and one line of detail in place of
    /// the download's texts. The bar stays where it stopped, the cross stays.
    void showFailure(const QString& caption, const QString& detail);
    bool isFailed() const { return m_failed; }
    void backClean() override {}
    void setSub() {}

    QWidget* progressRect() const { return m_progressRect; }
    QWidget* closeArea() const { return m_closeArea; }
    QLabel* captionLabel() const { return m_caption; }
    QLabel* cnSub() const { return m_cnSub; }
    QLabel* frSub() const { return m_frSub; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Backdrop;
    Backdrop* m_backdrop;
    QWidget* m_closeArea;
    CloseBtn* m_cross;
    QLabel* m_caption;
    QWidget* m_subGroup;
    QLabel* m_cnSub;
    QLabel* m_frSub;
    QWidget* m_progressRect;
    bool m_failed = false;
};
