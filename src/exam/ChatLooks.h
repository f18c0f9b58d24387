#pragma once
// What tells the listen-and-record chat of one course from the other's: the notice shown
// while the microphone permission is asked, the avatar of the teacher's bubbles (empty: the
// item's own `teacher` picture), whether the French text carries "#"/"&" marks, and whether
// the page also stops the recorder when it is cleaned.
#include <QString>

namespace Exam {

struct ChatLooks {
    QString micCourse = QStringLiteral("exam");
    QString teacherAvatar;
    bool markedText = false;
    bool stopRecordOnClean = false;

    static ChatLooks textbook() { return {}; }
    static ChatLooks phonetics() {
        return {QStringLiteral("pExam"), QStringLiteral("Asset/Exam/mTeacher.jpg"), true, true};
    }
};

} // namespace Exam
