#pragma once
// How screens and panels take part in Back handling and clean-up.

/// Handles one press of the Back key: close the topmost open thing, or leave the screen.
class IAndroidBack {
public:
    virtual ~IAndroidBack() = default;
    virtual void androidBack() = 0;
};

/// Releases a panel before its owner hides or removes it: stop sound, video, timers and the
/// microphone, drop listeners, hide or empty what it shows.
class IBackClean {
public:
    virtual ~IBackClean() = default;
    virtual void backClean() = 0;
};

/// The owner asks the panel to close itself; it answers by dispatching "closeEvent".
class IBackClose {
public:
    virtual ~IBackClose() = default;
    virtual void backClose() = 0;
};
