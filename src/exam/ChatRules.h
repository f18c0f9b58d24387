#pragma once
// The decisions of the listen-and-record chat: the heading an item brings when its type
// differs from the item before, the running height that scrolls the chat, the looks of a
// bubble in each of its states, and the path of a bubble's tail.
#include "exam/EngineSettings.h"

#include <QString>

namespace Exam {

namespace ChatRules {
inline const QString LISTEN_RECORD = QStringLiteral("listenRecord");
inline const QString RECORD_LISTEN = QStringLiteral("recordListen");

/// A heading of the chat. Sizes are fractions of the page's width and height.
struct Heading {
    QString text;
    double height = 0.08;      // of the page height
    double topPadding = 0;     // of the page height
    double leftPadding = 0.05; // of the page width
    bool lessonFont = false;   // the font family "ff"
    /// What the running height grows by (0.08 H also for the higher heading).
    double counted = 0.08;
};
/// The heading of an item of `type` added by the first item of the page (firstItem) or by a
/// later one; `runType` is the engine's run type. exam(key) gives the section "exam" texts.
Heading heading(const QString& type, bool firstItem, const QString& runType, const TextTable& language);

/// The running height after adding h (all in pixels): it grows by h + 0.01 H.
inline double grow(double allHeight, double h, double pageHeight) {
    return allHeight + h + 0.01 * pageHeight;
}

/// How a bubble looks in a state.
struct BubbleLook {
    bool right = false;    // on the learner's side
    bool avatar = false;   // shows an avatar
    QString avatarPicture; // for the learner's side; the teacher's comes from the item
    bool textColumn = false;
    QString soundIcon; // empty: none
    bool tail = false;
    bool line = false;
    quint32 stroke = 0xE5E5E5;
};
/// "leftSound", "labelShow", "rightSound", "noRecord" (another state: leftSound).
BubbleLook look(const QString& state);
/// The tail's path for a font size f (s = 0.7 f): pointing right for the learner's side,
/// left otherwise.
QString patchStr(const QString& state, double fontSize);
/// How the record button looks in a state: "normal" 1CB0F6 "recordNormal.png", "record"
/// EC712E "record.png", "noRecord" FF0000 "noRecord.png" crossed out (pictures under
/// "Asset/Exam/"); another state looks "normal".
struct RecordLook {
    quint32 stroke = 0x1CB0F6;
    QString picture;
    bool crossed = false;
};
RecordLook recordLook(const QString& state);

/// A text whose letters between "#" and the next "&" show red (FF0000) and bold, as rich
/// text: the text is escaped first; the marks are never shown ("#" inside a run changes
/// nothing, "&" outside one neither); a run left open ends with the text.
QString markedHtml(const QString& text);
} // namespace ChatRules

} // namespace Exam
