#pragma once
// The class-wide settings of an exam engine: written by the course controller before each
// run (screen metrics, layout class, UI text table), by the pages (display direction), by
// the runner (item type on show) and by the list builder (run type, test flag). Each engine
// class has its own set: EngineSettings<Exam::ExamAs> and the phonetics engine's are apart.
#include "core/TextTable.h"

#include <QString>

namespace Exam {

template <class Engine> class EngineSettings {
public:
    static inline double screenWidth = 0;
    static inline double screenHeight = 0;
    /// The layout class as Config computes it; "phoneX" takes fonts and gaps from the height.
    static inline QString isPhonType;
    static inline TextTable language;
    /// Display direction of the page built last: "wordToCn", "cnToWord" or "exam".
    static inline QString localPractise;
    /// The run is a graded test.
    static inline bool isExam = false;
    /// The run type of the run in progress.
    static inline QString startExamType;
    /// Streak period: practice runs show a streak card at every positive multiple.
    static constexpr unsigned levelTime = 5;

    /// The item type of the page on show ("match" for word pairs too).
    static QString localExamType() { return s_localExamType; }
    static void setLocalExamType(const QString& type) { s_localExamType = type; }

protected:
    static void resetSettings() {
        screenWidth = screenHeight = 0;
        isPhonType.clear();
        language = TextTable();
        localPractise.clear();
        isExam = false;
        startExamType.clear();
        s_localExamType.clear();
    }

private:
    static inline QString s_localExamType;
};

} // namespace Exam
