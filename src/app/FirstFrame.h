#pragma once
// Calls a function once, when the first frame of a window has been painted.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* window, std::function<void()> then)
        : QObject(window), m_window(window), m_then(std::move(then)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The first widget of the window to paint (the window itself, or an opaque child that
        // covers it) starts the frame: the rest of it paints in the same pass and is flushed
        // after it, so the call waits for the event loop.
        if (event->type() == QEvent::Paint && m_then && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(m_then, {}));
        }
        return QObject::eventFilter(watched, event);
    }

    /// Prints "first frame at N" (N: the steady clock in nanoseconds, which every process of
    /// the machine shares), for a benchmark that started the process to read.
    static void printStamp() {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf(
            "first frame at %lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }

private:
    QWidget* m_window;
    std::function<void()> m_then;
};
