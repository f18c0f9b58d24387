#pragma once
// Capture of 32-bit float mono samples at 44,100 Hz.
//
// The device is one, its listeners may be several (the recorders of the courses and of the
// three-step lessons can be alive at once): each listener holds a Subscription of its own,
// gets every block while it holds it, and lets go by destroying it. Capture runs from the
// first subscription to the release of the last; one listener leaving never stops or
// silences another.
#include <functional>
#include <memory>
#include <vector>

class Microphone {
public:
    enum class Permission { Unknown, Granted, Denied };
    static constexpr int kRate = 44100;
    using SampleHandler = std::function<void(const float* samples, int count)>;

    /// A listener's hold on the capture; released when destroyed. It may outlive the
    /// microphone (it then holds nothing).
    class Subscription {
    public:
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        friend class Microphone;
        struct Listeners;
        Subscription(std::shared_ptr<Listeners> listeners, int id)
            : m_listeners(std::move(listeners)), m_id(id) {}
        std::shared_ptr<Listeners> m_listeners;
        int m_id;
    };

    Microphone();
    virtual ~Microphone();
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;

    /// Starts the capture when needed and hands every block from now on to handler, until
    /// the subscription is destroyed. Null (and nothing started) when capture cannot start.
    std::unique_ptr<Subscription> subscribe(SampleHandler handler);
    /// Subscriptions alive.
    int listenerCount() const;

    /// The answer to a requestPermission(), from the event loop.
    std::function<void(Permission)> onPermission;
    /// False on a device without a microphone.
    virtual bool isSupported() const = 0;
    virtual Permission permission() const = 0;
    virtual void requestPermission() = 0;
    /// 0 to 100.
    virtual void setGain(double gain) = 0;
    /// The level below which sound counts as silence (0 to 100; 100: nothing counts).
    virtual void setSilenceLevel(double level) = 0;

protected:
    /// Starts the device; true when it runs already. False when capture cannot start.
    virtual bool start() = 0;
    /// Stops the device (the last subscription has gone).
    virtual void stop() = 0;
    /// Every block captured while started, in order, samples in [-1, 1]: handed to each
    /// listener. A listener may subscribe or let go while it is called.
    void deliver(const float* samples, int count);

private:
    std::shared_ptr<Subscription::Listeners> m_listeners;
};
