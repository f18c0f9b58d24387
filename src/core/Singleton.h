#pragma once
// The one instance of an app-wide object (controllers, loaders, engines, players), created on
// first use and dropped again only by tests, which give every case a fresh store.
#include <memory>
#include <utility>

template <class T> class Singleton {
public:
    /// The instance; the first call creates it from the arguments (a class keeps others from
    /// creating it by taking a private token).
    template <class... Args> static T& get(Args&&... args) {
        auto& s = slot();
        if (!s) s = std::make_unique<T>(std::forward<Args>(args)...);
        return *s;
    }
    static bool exists() { return bool(slot()); }
    static void reset() { slot().reset(); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> s;
        return s;
    }
};
