#pragma once
// The class-wide settings of an exam engine: written by the course controller before each
// run (screen metrics, layout class, UI text table), by the pages (display direction), by
// the runner (item type on show) and by the list builder (run type, test flag). Each engine
// class has its own set: EngineSettings<Exam::ExamAs> and the phonetics engine's are apart.
// The values of a set are one plain record, which pages reach through the engine interface
// without knowing the engine's class; the class-wide names below refer into that record.
#include "core/TextTable.h"

#include <QString>

namespace Exam {

/// The settings of one engine class.
struct SettingValues {
    double screenWidth = 0;
    double screenHeight = 0;
    /// The layout class as Config computes it; "phoneX" takes fonts and gaps from the height.
    QString isPhonType;
    TextTable language;
    /// Display direction of the page built last: "wordToCn", "cnToWord" or "exam".
    QString localPractise;
    /// The run is a graded test.
    bool isExam = false;
    /// The run type of the run in progress.
    QString startExamType;
    /// The item type of the page on show ("match" for word pairs too).
    QString localExamType;
};

template <class Engine> class EngineSettings {
protected:
    static inline SettingValues s_values;

public:
    static inline double& screenWidth = s_values.screenWidth;
    static inline double& screenHeight = s_values.screenHeight;
    static inline QString& isPhonType = s_values.isPhonType;
    static inline TextTable& language = s_values.language;
    static inline QString& localPractise = s_values.localPractise;
    static inline bool& isExam = s_values.isExam;
    static inline QString& startExamType = s_values.startExamType;
    /// Streak period: practice runs show a streak card at every positive multiple.
    static constexpr unsigned levelTime = 5;

    static QString localExamType() { return s_values.localExamType; }
    static void setLocalExamType(const QString& type) { s_values.localExamType = type; }

protected:
    static void resetSettings() { s_values = SettingValues(); }
};

} // namespace Exam
