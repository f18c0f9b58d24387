#pragma once
// The one instance of an app-wide object (controllers, loaders, engines, players), created on
// first use and dropped again only by tests, which give every case a fresh store.
//
// Every instance registers itself when it is made, and Singletons::resetAll() drops all of
// them, the newest first, and then puts every registered class-wide state (Config's values,
// the remote switches) back to its start values: one call forgets all app-wide state.
#include <memory>
#include <utility>

namespace Singletons {
using Reset = void (*)();
/// Drops every live singleton, the one made last first, then resets every class-wide state
/// in the order they were registered (tests; Platform's services are not touched).
void resetAll();
/// Registers the reset of a class-wide state once, for the life of the program (a class
/// calls it from the initializer of a namespace-scope variable). Returns true.
bool addClassState(Reset reset);

// Kept by Singleton<T>: the live instances in the order they were made.
void created(Reset reset);
void dropped(Reset reset);
} // namespace Singletons

template <class T> class Singleton {
public:
    /// The instance; the first call creates it from the arguments (a class keeps others from
    /// creating it by taking a private token).
    template <class... Args> static T& get(Args&&... args) {
        auto& s = slot();
        if (!s) {
            s = std::make_unique<T>(std::forward<Args>(args)...);
            Singletons::created(resetOf());
        }
        return *s;
    }
    static bool exists() { return bool(slot()); }
    /// Drops the instance (the slot is empty while its destructor runs).
    static void reset() {
        if (!slot()) return;
        Singletons::dropped(resetOf());
        slot().reset();
    }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
    /// What resetAll() calls for T: T's own resetForTests() when it has one (a class whose
    /// instance holds more than the slot: listeners on other objects, class-wide values), which
    /// calls reset(); else reset().
    static Singletons::Reset resetOf() {
        if constexpr (requires { T::resetForTests(); })
            return &T::resetForTests;
        else
            return &Singleton<T>::reset;
    }
};

/// The one instance of a class whose callers may keep it after its release (shared
/// ownership): made on first use, forgotten by release(), after which the next instance()
/// makes a new one. T has a static resetForTests() that releases the live instance.
template <class T> class SharedSingleton {
public:
    /// The instance; the first call (and the first after a release) makes it with make(), which
    /// the class calls from inside so that it can hand over its private token.
    template <class Make> static std::shared_ptr<T> instance(Make make) {
        auto& s = slot();
        if (!s) {
            s = make();
            Singletons::created(&T::resetForTests);
        }
        return s;
    }
    static bool exists() { return bool(slot()); }
    /// The instance, or null.
    static const std::shared_ptr<T>& current() { return slot(); }
    /// Forgets self when it is the instance. The caller holds what is returned until it is
    /// done with self (the last owner may be this slot).
    [[nodiscard]] static std::shared_ptr<T> release(const T* self) {
        if (slot().get() != self) return {};
        Singletons::dropped(&T::resetForTests);
        return std::move(slot());
    }

private:
    static std::shared_ptr<T>& slot() {
        static std::shared_ptr<T> s;
        return s;
    }
};
