#pragma once
#include "platform/DeviceInfo.h"
#include "platform/NativeExtension.h"
#include "platform/VideoStream.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <utility>

class FakeDeviceInfo : public DeviceInfo {
public:
    QString os = QStringLiteral("Windows 10");
    QSize resolution{414, 896};
    QByteArray descriptor;
    QString language = QStringLiteral("zh-CN");
    QStringList openedUrls;
    int exitCount = 0;

    QString osName() const override { return os; }
    QSize screenResolution() const override { return resolution; }
    QByteArray appDescriptor() const override { return descriptor; }
    QString systemLanguage() const override { return language; }
    void openUrl(const QString& address) override { openedUrls.append(address); }
    void exitApp() override { ++exitCount; }
};

class FakeNativeExtension : public NativeExtension {
public:
    bool present = false; // false: behaves like a host without the extension
    QString model;        // what "getPhoneModel" returns when present
    QStringList toasts;   // texts passed to "showAndroidTips"

    std::optional<QString> call(const QString& function, const QStringList& args) override {
        if (!present) return std::nullopt;
        if (function == QLatin1String("getPhoneModel")) return model;
        if (function == QLatin1String("showAndroidTips")) {
            toasts.append(args.value(0));
            return QString();
        }
        return std::nullopt;
    }
};

/// A host without a camera unless a test says otherwise (`names`: the cameras it has, the
/// first of `frontNames` facing the learner). The permission is granted unless the test sets
/// it; a request is answered when the test calls answerPermission() (or at once with
/// `answerAtOnce`). activity() stands for the first frame after attach().
class FakeCamera : public Camera {
public:
    QStringList names;
    QStringList frontNames;
    Permission state = Permission::Granted;
    bool answerAtOnce = false;
    bool grantOnAsk = true;
    QString selected; // "" while none is held
    int requests = 0;
    int attaches = 0;
    int detaches = 0;
    QList<QList<int>> modes; // width, height, fps
    QList<QList<int>> qualities;

    bool isSupported() const override { return !names.isEmpty(); }
    bool select(const QString& name) override {
        if (names.contains(name))
            selected = name;
        else if (!frontNames.isEmpty())
            selected = frontNames.first();
        else
            selected = names.value(0);
        return !selected.isEmpty();
    }
    bool isSelected() const override { return !selected.isEmpty(); }
    Permission permission() const override { return state; }
    void requestPermission(std::function<void(bool)> answer) override {
        ++requests;
        m_answer = std::move(answer);
        if (answerAtOnce) answerPermission(grantOnAsk);
    }
    /// The learner answers the last request.
    void answerPermission(bool granted) {
        state = granted ? Permission::Granted : Permission::Denied;
        if (auto answer = std::exchange(m_answer, nullptr)) answer(granted);
    }
    bool hasPendingRequest() const { return bool(m_answer); }
    void setMode(int width, int height, int fps) override { modes.append({width, height, fps}); }
    void setQuality(int bandwidth, int quality) override { qualities.append({bandwidth, quality}); }
    void attach() override {
        ++attaches;
        m_attached = true;
    }
    void detach() override {
        ++detaches;
        m_attached = false;
    }
    bool isAttached() const override { return m_attached; }
    /// The camera's first frame.
    void activity() {
        if (m_attached && onActivity) onActivity();
    }

private:
    std::function<void(bool)> m_answer;
    bool m_attached = false;
};

/// Turns at once and tells the resize inside setLandscape(), unless resizeAtOnce is cleared
/// (then resized() tells it).
class FakeOrientation : public Orientation {
public:
    bool landscape = false;
    bool turnable = true;
    bool resizeAtOnce = true;
    int turns = 0;

    bool canTurn() const override { return turnable; }
    void setLandscape(bool on) override {
        landscape = on;
        ++turns;
        if (resizeAtOnce) resized();
    }
    bool isLandscape() const override { return landscape; }
    void resized() {
        if (onResized) onResized();
    }
};

class FakeKeepAwake : public KeepAwake {
public:
    bool awake = false;

    void setKeepAwake(bool on) override { awake = on; }
};

class FakeSoftKeyboard : public SoftKeyboard {
public:
    int top = -1; // hidden

    int keyboardTop() const override { return top; }
};
