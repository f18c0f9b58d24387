#pragma once
// The place of one chrome piece on a screen, and the piece once it is made. A piece installed
// to wait for its first use (ScreenChrome::Build::OnFirstUse) is made by the first get(), or
// at prepare() when the screen wants it on show at once; any other piece is made at
// prepare(), as the screen is built.
//
// The slot keeps the piece's place among the screen's children from the moment it is
// prepared (a hidden marker), so that a piece made late stacks where it would have stood had
// it been made with the screen: over what was placed before it, under what was placed after.
#include <QPointer>
#include <QString>
#include <functional>

class DispatcherWidget;
class QWidget;

class ChromeSlot {
public:
    /// Runs once on the piece when it is made, after it has taken its place: listeners,
    /// geometry, first visibility.
    using SetUp = std::function<void(DispatcherWidget*)>;

    ChromeSlot(QWidget* host, QString name, SetUp setUp = {});
    ~ChromeSlot();
    ChromeSlot(const ChromeSlot&) = delete;
    ChromeSlot& operator=(const ChromeSlot&) = delete;

    /// Takes the piece's place among the host's children now, and makes the piece unless it
    /// waits for its first use and the screen does not want it at once.
    void prepare(bool wantedNow = false);
    /// The piece, made now if it was not; null when no factory was installed for the name
    /// (the screen then goes without it, and no later call makes one).
    DispatcherWidget* get();
    /// The piece if it has been made, else null; asking makes nothing.
    DispatcherWidget* made() const;

private:
    QWidget* m_host;
    QString m_name;
    SetUp m_setUp;
    QPointer<QWidget> m_marker;
    QPointer<DispatcherWidget> m_piece;
    bool m_tried = false;
};
