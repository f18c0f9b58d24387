#pragma once
// The application window: the splash picture, the view stack with the home view as its first
// view, and the Back key routed to the active view.
#include <QWidget>
#include <thread>

class ViewNavigator;
class NavigatorView;
class QLabel;

class Parlino : public QWidget {
public:
    /// firstView is created after the splash choice (the home view in the app).
    explicit Parlino(std::function<NavigatorView*()> firstView, QWidget* parent = nullptr);

    ViewNavigator* navigator() const { return m_navigator; }
    QString splashName() const { return m_splashName; }
    QWidget* nowView() const { return m_nowView; }

    /// True when the key press is the Back key on this host: the space bar (key code 32) on
    /// a "Windows" host (every desktop preview), the hardware Back key elsewhere.
    static bool isBackKey(const QString& osName, int key);
    /// Registers the fonts "ff" and "dj" and pins the app font.
    static void registerFonts();
    /// Reads the system's font list on a worker thread (joined when the handle goes).
    static std::jthread warmFontDatabase();
    /// Hides the splash picture (the home view calls it once its content is built).
    void hideSplash();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void routeBack();
    ViewNavigator* m_navigator;
    QLabel* m_splash = nullptr;
    QString m_splashName;
    QWidget* m_nowView = nullptr;
};
