#pragma once
// A play area of a screen: the group in which a controller shows a panel or an exercise run
// and slides it up and down with its pair of move effects. The area is open when it sits at
// vertical position 0; closed, it waits just below the screen. The thing shown is its first
// child; releasing it means that child's backClean() and its removal after the slide down.
#include "shell/DispatcherWidget.h"
#include "shell/MoveEffect.h"

#include <memory>

class PlayGroup : public DispatcherWidget {
public:
    explicit PlayGroup(QWidget* parent = nullptr, int durationMs = 320);
    /// A named area of a screen, with its two moves handed out.
    static PlayGroup* make(QWidget* screen, const QString& name, MoveEffect*& up, MoveEffect*& down);

    /// Open: the area stands at vertical position 0.
    bool isOpen() const { return y() == 0; }
    /// The thing shown: the first child widget (index 0), or null.
    QWidget* firstChild() const;
    bool isEmpty() const { return firstChild() == nullptr; }
    /// Puts a panel at index 0 (under the others), sized to the area, and shows it.
    void addAt0(QWidget* panel);

    /// Slides the area to 0 / out of sight below the screen.
    MoveEffect* up() const { return m_up.get(); }
    MoveEffect* down() const { return m_down.get(); }

    /// Sizes the area to its screen and keeps it where it stands: at 0 when open, else just
    /// below the screen; a slide in progress goes on to the new end.
    void fitTo(const QSize& screen);

private:
    std::unique_ptr<MoveEffect> m_up;
    std::unique_ptr<MoveEffect> m_down;
};
