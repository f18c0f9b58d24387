#pragma once
// What the result bar and its confirm button show in each of their states: the bar's banner,
// heading and explanation, and the button's colours, label and whether it takes touches.
// The widgets apply these looks; the rules live here.
#include "core/TextTable.h"

#include <QString>
#include <QtGlobal>

namespace Exam {

/// The confirm button in one of its types.
struct ButtonLook {
    quint32 fill1 = 0;
    quint32 fill2 = 0;
    quint32 label = 0;
    QString text;
    bool takesTouches = false;
};

/// The labels a confirm button shows: in "sure", in "disable", and after the verdict ("right"
/// and "wrong").
struct ButtonLabels {
    QString sure;
    QString disable;
    QString judged;
};

/// The look of a known button type ("sure", "right", "wrong", "disable") with those labels;
/// false for any other value, which changes nothing.
bool buttonLook(const QString& type, const ButtonLabels& labels, ButtonLook& look);
/// The textbook runner's labels: `showStr` in "sure" and "disable", the table's "继续" after
/// the verdict.
bool buttonLook(const QString& type, const QString& showStr, const TextTable& texts, ButtonLook& look);

/// The result bar in one of its states.
struct BarLook {
    bool banner = false;
    quint32 bannerFill = 0;
    bool heading = false;
    /// The heading over the explanation ("wrong" only; empty otherwise).
    QString headingText;
    bool explanation = false;
    QString buttonType;
};

/// The look of a known state ("disable", "select", "right", "wrong"); false otherwise.
bool barLook(const QString& state, const TextTable& texts, BarLook& look);

/// The forms an explanation takes in the phonetics result bar: a picture for a text that holds
/// "jpg" anywhere, a marked word on letter-selection pages, else plain text.
enum class ExplainForm { Plain, Picture, Marked };
ExplainForm explainForm(const QString& text, const QString& localExamType);
/// A marked word as simple rich text: every piece of text escaped, from each "#" to the next
/// "&" (or to the end) bold in `color`; the marks are not shown, an "&" that closes nothing
/// is dropped.
QString markedRuns(const QString& text, const QString& color = QStringLiteral("#0000ff"));

/// The phonetics bar's second text size: 0.04 of the screen height on a "phoneX" screen,
/// else 0.045 of the screen width.
double rTitleSizeFor(const QString& isPhonType, double screenWidth, double screenHeight);

/// The bar's text size: 0.02 of the screen height on a "phoneX" screen, else 0.03 of the
/// screen width.
double titleSizeFor(const QString& isPhonType, double screenWidth, double screenHeight);

namespace ResultColors {
inline constexpr quint32 rightBanner = 0xDAFDB9;
inline constexpr quint32 wrongBanner = 0xFBDDDD;
inline constexpr quint32 greyFill = 0xE4E4E4;
inline constexpr quint32 greyLabel = 0xAEAEAE;
inline constexpr quint32 greenFill1 = 0x6BCA30;
inline constexpr quint32 greenFill2 = 0x61A527;
inline constexpr quint32 redFill1 = 0xFA5551;
inline constexpr quint32 redFill2 = 0xE23C30;
inline constexpr quint32 white = 0xFFFFFF;
} // namespace ResultColors

} // namespace Exam
