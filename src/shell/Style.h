#pragma once
// Colours, font sizes and picture names shared by several screens.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace Style {
inline const QColor primary{0x2f, 0x7d, 0xf6}; // the app's blue
inline const QColor primaryDark{0x1d, 0x5b, 0xc4};
inline const QColor accent{0xff, 0x8a, 0x3d}; // badges, stars
inline const QColor background{0xf4, 0xf6, 0xfb};
inline const QColor card{0xff, 0xff, 0xff};
inline const QColor text{0x22, 0x2a, 0x36};
inline const QColor textMuted{0x7a, 0x84, 0x94};
inline const QColor divider{0xe3, 0xe7, 0xef};
inline const QColor right{0x2e, 0xb8, 0x72};
inline const QColor wrong{0xe8, 0x4a, 0x4a};

// Home view and lesson list.
inline const QColor homeBannerEnd{0x4f, 0xc3, 0xd9};    // end of the home banner's gradient
inline const QColor rowPressed{0xe8, 0xf0, 0xfe};       // a list row under the finger
inline const QColor badge{0xf0, 0x4e, 0x4e};            // the wrong-answer badge
inline const QColor scrim{0x10, 0x1c, 0x30, 0x8c};      // backdrop under notices
inline const QColor rowShadow{0x14, 0x28, 0x50, 0x10};  // under a lesson row
inline const QColor tileShadow{0x14, 0x28, 0x50, 0x16}; // under a home tile
/// The length that type and touch targets scale with: the width on a phone, about half the
/// height on wider screens (so a pad shows more, not bigger).
inline double phoneUnit(double width, double height) {
    return qMin(width, qMax(0.5 * height, 360.0));
}
/// The star of a seen lesson row.
inline const QString starFullPicture = QStringLiteral("Picture/starFull.png");

// Dialogue and word-list players.
inline const QColor bubbleRight{0xe3, 0xee, 0xff}; // body of a bubble on the right
inline const QColor bubbleRightBorder{0xbf, 0xd6, 0xfb};
inline const QColor bubbleLeft{0xff, 0xff, 0xff}; // body of a bubble on the left
inline const QColor bubbleLeftBorder{0xdc, 0xe2, 0xec};
inline const QColor playerShadow{0x14, 0x28, 0x50, 0x18}; // under the players' bars and cards

// Lesson pages: texts, word cards, tables and the audio bar.
inline const QColor pageTitle{0x41, 0x45, 0x46};     // "txtTitle" rows
inline const QColor pageText{0x4a, 0x4a, 0x4a};      // "txt" and "txtTip" rows
inline const QColor pageSubtitle{0x48, 0xa9, 0xee};  // "txtTitleSmall" rows
inline const QColor pageDescribe{0x54, 0xac, 0xef};  // the explanation under a sounding card
inline const QColor cellSound{0x4e, 0xa6, 0xe9};     // French text of a cell that plays
inline const QColor cellChinese{0xae, 0xae, 0xae};   // Chinese text under a cell's French
inline const QColor cellTitle{0x00, 0x00, 0x00};     // title cells and silent French text
inline const QColor cellTitleBack{0xee, 0xf4, 0xfc}; // background of a title cell
inline const QColor tableRule{0xcc, 0xcc, 0xcc};     // rules of the grid and verb tables
inline const QColor wordBubble{0xea, 0xf4, 0xfd};    // body of a sounding word card
inline const QColor wordBubblePressed{0xd3, 0xe8, 0xfb};
inline const QColor wordBubbleBorder{0xbf, 0xdc, 0xf6};
inline const QColor audioTrack{0xdd, 0xe4, 0xee}; // the audio bar's empty track

inline const QString appFontFamily = QStringLiteral("Noto Sans CJK SC");

/// Pixels (Manhattan length) the pointer may move between press and release for a tap; past
/// them the press is a drag (of a scroller, a swipe).
inline constexpr int tapAllowance = 12;

/// Height of a screen's top bar for a screen width.
inline int topBarHeight(int screenWidth) {
    return qRound(0.11 * screenWidth);
}

/// The app font at a pixel size. Fonts are made once per size and kept with their glyphs
/// measured, so that a screen built again finds them ready (GUI thread only).
QFont font(double pixelSize, bool bold = false);
/// The lesson font "ff" (titles, grammar texts, exercise pages).
QFont lessonFont(double pixelSize, bool bold = false);
/// From now until `loadDeferredFonts()`, the fonts handed out are kept but their engines are
/// loaded only by what draws with them: the start-up loads just what its first frame shows.
void deferFontLoading();
/// Loads the engines of the fonts handed out since `deferFontLoading()`, and of every later
/// font as it is made.
void loadDeferredFonts();
/// CSS colour text, for style sheets.
QString css(const QColor& c);
/// Gives a label (or any widget that draws its text in the window text colour) its text
/// colour through its palette, over a transparent background as before. A style sheet of its
/// own would do the same at several times the cost of making the widget: it sets up a style
/// for the widget and parses the sheet again when the widget is first shown.
void setTextColor(QWidget* widget, const QColor& c);
} // namespace Style
