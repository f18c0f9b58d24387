// The floor of bench_startup: a Qt Widgets program that opens a window of the app's size and
// quits once its first frame is painted.
#include "app/FirstFrame.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(414, 896);
    new FirstFrame(&window, [] {
        FirstFrame::printStamp();
        QApplication::exit(0);
    });
    window.show();
    return app.exec();
}
