#pragma once
// The play chain of the lesson players: three switches and what plays next. Play runs the
// items one after another, kPauseMs apart; loop-all starts over after the last item; loop-one
// repeats the current item, kPauseMs after it ended. Loop-all and loop-one exclude each other,
// and either one switched on while play is off switches play on.
//
// The chain follows the shared sound player's "mp3PlayFinsih" only while play is on: the end
// of a sound is the end of the current item. It owns the two pauses (on Platform::scheduler())
// and knows no widget: its client, the player's view, says how many items there are, plays
// the item the chain asks for (through the shared player) and shows the switches.
//
// A switch that cancels the pause before the next item while play stays on does not leave the
// chain waiting for nothing: the chain goes on kPauseMs after the switch (after a cancelled
// repeat, with the next item).
#include <QtGlobal>

class LessonPlayChain {
public:
    static constexpr int kPauseMs = 500;

    enum class Switch { Play, Loop, LoopSingle };

    class Client {
    public:
        /// The number of items.
        virtual int chainCount() const = 0;
        /// Plays item index (valid) as the chain's next; wrapped: the chain has started over
        /// after the last item (index 0).
        virtual void chainPlay(int index, bool wrapped) = 0;
        /// Play has been switched on: the client starts the current item (and may say which
        /// one it is with setNowPlayNum()).
        virtual void chainStart() = 0;
        /// The chain set a switch (the one tapped shows itself).
        virtual void chainSwitchShown(Switch which, bool on) = 0;

    protected:
        ~Client() = default;
    };

    /// Where the players differ.
    struct Rules {
        /// A tap on loop-one restarts a pending pause before the next item (from the tap),
        /// rather than leaving it to run out.
        bool loopOneRestartsStep = false;
        /// Loop-one switched off with play on and nothing sounding goes on with the next item;
        /// otherwise it goes on only when a repeat was waiting.
        bool loopOneOffGoesOnWhenSilent = false;
        /// A step with no items switches play off (otherwise it does nothing).
        bool emptyStepStops = false;
    };

    LessonPlayChain(Client& client, Rules rules);
    ~LessonPlayChain();
    LessonPlayChain(const LessonPlayChain&) = delete;
    LessonPlayChain& operator=(const LessonPlayChain&) = delete;

    bool isStop() const { return m_isStop; }
    bool isLoop() const { return m_isLoop; }
    bool isLoopSingle() const { return m_isLoopSingle; }
    /// The current item.
    unsigned nowPlayNum() const { return m_nowPlayNum; }
    void setNowPlayNum(unsigned index) { m_nowPlayNum = index; }
    bool isStepPending() const { return m_delay != 0; }
    bool isRepeatPending() const { return m_delaySingle != 0; }
    /// Whether the chain follows the shared player's end of sound.
    bool isListening() const { return m_listening; }

    /// A tap on a switch.
    void toggle(Switch which);
    /// Switches play on: listens for the end of sound and lets the client start.
    void playOn();
    /// Switches play off: silences the shared player, stops listening, drops both pauses.
    void playOff();
    void cancelStep();
    void cancelRepeat();

private:
    void finishEvent();
    void step();
    void scheduleStep();
    void scheduleRepeat();
    void listenForFinish(bool on);

    Client& m_client;
    Rules m_rules;
    bool m_listening = false;
    bool m_isStop = true;
    bool m_isLoop = false;
    bool m_isLoopSingle = false;
    unsigned m_nowPlayNum = 0;
    int m_delay = 0;       // the pause before the next item
    int m_delaySingle = 0; // the pause before a repeat
};
