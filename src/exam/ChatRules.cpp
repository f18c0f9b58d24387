/*
 * Turns item types and chat states into plain look values and strings, and keeps nothing between
 * calls. heading words and sizes the heading of an item, while look and recordLook map state names
 * to pictures and colours. patchStr takes its direction from look, so a bubble and its tail agree
 * on the side. An unknown state name falls through to a default look instead of failing.
 */
#include "exam/ChatRules.h"

namespace Exam::ChatRules {

Heading heading(const QString& type, bool firstItem, const QString& runType, const TextTable& language) {
    const auto exam = [&](const char* key) {
        return language.text(QStringLiteral("exam"), QString::fromLatin1(key));
    };
    Heading h;
    if (firstItem) {
        h.lessonFont = true;
        h.text = exam(type == LISTEN_RECORD ? "n" : "o");
        return h;
    }
    h.topPadding = 0.035;
    if (type == LISTEN_RECORD) {
        h.text = exam("n");
    } else if (runType == QLatin1String("recordUi")) {
        h.text = exam("o");
    } else {
        h.text = exam("p");
        h.height = 0.13;
    }
    return h;
}

BubbleLook look(const QString& state) {
    BubbleLook l;
    if (state == QLatin1String("labelShow")) {
        l.textColumn = true;
    } else if (state == QLatin1String("rightSound") || state == QLatin1String("noRecord")) {
        l.right = true;
        l.avatar = true;
        l.avatarPicture = QStringLiteral("Asset/Exam/tu.jpg");
        l.soundIcon = state == QLatin1String("noRecord") ? QStringLiteral("Asset/Exam/noRecordSound.png")
                                                         : QStringLiteral("Asset/Exam/sound.png");
        l.tail = l.line = true;
        if (state == QLatin1String("noRecord")) l.stroke = 0xFF0000;
    } else { // leftSound
        l.avatar = true;
        l.textColumn = true;
        l.soundIcon = QStringLiteral("Asset/Exam/sound.png");
        l.tail = l.line = true;
    }
    return l;
}

QString patchStr(const QString& state, double fontSize) {
    const double s = 0.7 * fontSize;
    const auto n = [](double v) { return QString::number(v); };
    // In SVG path syntax the pairs after the first point are lines. For fontSize 20, s is 14: the
    // right side gives the triangle (0,0), (14,7), (0,14), the other side (0,7), (14,0), (14,14).
    if (look(state).right)
        return QStringLiteral("M0 0  ") + n(s) + u' ' + n(s / 2) + QStringLiteral(" 0 ") + n(s) + u'Z';
    return QStringLiteral("M0 ") + n(s / 2) + u' ' + n(s) + QStringLiteral(" 0 ") + n(s) + u' ' + n(s) + u'Z';
}

RecordLook recordLook(const QString& state) {
    if (state == QLatin1String("record")) return {0xEC712E, QStringLiteral("Asset/Exam/record.png"), false};
    if (state == QLatin1String("noRecord"))
        return {0xFF0000, QStringLiteral("Asset/Exam/noRecord.png"), true};
    return {0x1CB0F6, QStringLiteral("Asset/Exam/recordNormal.png"), false};
}

QString markedHtml(const QString& text) {
    QString out;
    QString run;
    bool open = false;
    const auto flush = [&] {
        if (run.isEmpty()) return;
        // Escaping run by run keeps the added tags intact. The loop reads the raw text, so the
        // ampersand of an escape is never taken for a mark.
        const QString escaped = run.toHtmlEscaped();
        out += open ? QStringLiteral("<b><font color=\"#ff0000\">") + escaped + QStringLiteral("</font></b>")
                    : escaped;
        run.clear();
    };
    for (QChar c : text) {
        if (c == u'#' || c == u'&') { // marks are never shown
            // Flush before open changes, because the letters gathered so far belong to the old
            // colour: a#bc&d gives a plain a, a red bc and a plain d.
            flush();
            open = c == u'#';
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

} // namespace Exam::ChatRules
