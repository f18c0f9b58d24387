#pragma once
// The bars of the dialogue and word-list players.
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class CloseBtn;
class ControlBtn;
class NewButton;
class QLabel;
class QWidget;

/// The bars both players carry: a title bar with the close area and the title, and a bottom
/// bar with the toggles `playBtn`, `loopBtn`, `loopSingleBtn` and the practice and
/// listen-and-record caption buttons. The widgets belong to the owner.
class PlayerChrome {
public:
    PlayerChrome(QWidget* owner, std::function<void()> onCloseTap);
    /// Lays the bars out over an owner of the given size and returns the space between them.
    /// titleSize 0: the default size.
    QRect layout(QSize size, double titleSize, const QString& title) const;

    QWidget* topBar;
    QWidget* closeArea;
    CloseBtn* closeBtn;
    QLabel* titleStr;
    QWidget* bottomBar;
    ControlBtn* playBtn;
    ControlBtn* loopBtn;
    ControlBtn* loopSingleBtn;
    NewButton* practiseBtn;
    NewButton* recordBtn;
};
