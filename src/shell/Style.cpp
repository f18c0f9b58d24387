#include "shell/Style.h"

QFont Style::font(double pixelSize, bool bold) {
    QFont f(appFontFamily);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    return f;
}

QFont Style::lessonFont(double pixelSize, bool bold) {
    QFont f(QStringLiteral("ff"));
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    return f;
}

QString Style::css(const QColor& c) {
    return c.name(QColor::HexRgb);
}
