/*
 * Turns the type and state strings of the confirm button and the result bar into plain look
 * structs, picks the form of an explanation and computes text sizes. The functions keep no state:
 * results go to an out parameter or the return value, and a false return marks an unknown string.
 * barLook names a button type in its result, and buttonLook turns such a type into colours and a
 * label.
 */
#include "exam/ResultStates.h"

namespace Exam {

bool buttonLook(const QString& type, const ButtonLabels& labels, ButtonLook& look) {
    using namespace ResultColors;
    if (type == QLatin1String("sure"))
        look = {greenFill1, greenFill2, white, labels.sure, true};
    else if (type == QLatin1String("right"))
        look = {greenFill1, greenFill2, white, labels.judged, true};
    else if (type == QLatin1String("wrong"))
        look = {redFill1, redFill2, white, labels.judged, true};
    else if (type == QLatin1String("disable"))
        look = {greyFill, greyFill, greyLabel, labels.disable, false};
    else
        return false;
    return true;
}

// The braces fill ButtonLabels in declaration order: sure, disable, judged.
bool buttonLook(const QString& type, const QString& showStr, const TextTable& texts, ButtonLook& look) {
    return buttonLook(type, {showStr, showStr, texts.text(QStringLiteral("exam"), QStringLiteral("e"))},
                      look);
}

bool barLook(const QString& state, const TextTable& texts, BarLook& look) {
    // Clearing first keeps a banner or explanation of an earlier state from staying on. An unknown
    // state therefore leaves a blank look, whereas buttonLook leaves its argument as it was.
    look = BarLook();
    if (state == QLatin1String("disable")) {
        look.buttonType = QStringLiteral("disable");
    } else if (state == QLatin1String("select")) {
        look.buttonType = QStringLiteral("sure");
    } else if (state == QLatin1String("right")) {
        look.banner = look.heading = true;
        look.bannerFill = ResultColors::rightBanner;
        look.buttonType = QStringLiteral("right");
    } else if (state == QLatin1String("wrong")) {
        look.banner = look.heading = look.explanation = true;
        look.bannerFill = ResultColors::wrongBanner;
        look.headingText = texts.text(QStringLiteral("exam"), QStringLiteral("a"));
        look.buttonType = QStringLiteral("wrong");
    } else {
        return false;
    }
    return true;
}

ExplainForm explainForm(const QString& text, const QString& localExamType) {
    // The picture test comes first, so a text with "jpg" is a picture on a "selectPhonetic" page
    // too. The match is case-sensitive.
    if (text.contains(QLatin1String("jpg"))) return ExplainForm::Picture;
    if (localExamType == QLatin1String("selectPhonetic")) return ExplainForm::Marked;
    return ExplainForm::Plain;
}

// Text gathers in `run` and is escaped only when flushed, so the span tags written between flushes
// stay markup. For example, "a#b&c" gives a, the opening tag, b, the closing tag, c.
QString markedRuns(const QString& text, const QString& color) {
    const QString open = QStringLiteral("<span style=\"color:%1;font-weight:bold\">").arg(color);
    const QString close = QStringLiteral("</span>");
    QString out, run;
    bool inside = false;
    auto flush = [&] {
        out += run.toHtmlEscaped();
        run.clear();
    };
    for (const QChar ch : text) {
        if (ch == u'#') {
            // A further "#" inside a marked run is dropped, so spans never nest.
            if (inside) continue;
            flush();
            out += open;
            inside = true;
        } else if (ch == u'&') {
            if (!inside) continue;
            flush();
            out += close;
            inside = false;
        } else {
            run += ch;
        }
    }
    flush();
    if (inside) out += close;
    return out;
}

// With a screen 400 wide and 800 high, "phoneX" gives 0.04 * 800 = 32, anything else 0.045 * 400 =
// 18.
double rTitleSizeFor(const QString& isPhonType, double screenWidth, double screenHeight) {
    return isPhonType == QLatin1String("phoneX") ? 0.04 * screenHeight : 0.045 * screenWidth;
}

double titleSizeFor(const QString& isPhonType, double screenWidth, double screenHeight) {
    return isPhonType == QLatin1String("phoneX") ? 0.02 * screenHeight : 0.03 * screenWidth;
}

} // namespace Exam
