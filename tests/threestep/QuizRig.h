#pragma once
// What the word quiz tests share: a runner that writes down the judge's calls, lesson lines
// made up or read from a packaged lesson file as the three-step loader reads it, and the
// sounds the quiz player loaded.
#include "core/records/LessonLine.h"
#include "platform/fake/FakeSoundOutput.h"
#include "textbook/LessonFile.h"
#include "threestep/DownLoad.h"
#include "threestep/QuizSeams.h"

#include <QFile>
#include <QStringList>

namespace quiz {

/// Writes each call as a line: "counts R W", "next", "next with strip", "bottom STATE", "again".
struct Runner : NewPlayer::IQuizRunner {
    QStringList lines;
    void setAnswerState(unsigned r, unsigned w) override {
        lines << QStringLiteral("counts %1 %2").arg(r).arg(w);
    }
    void gotoNextExam(NewPlayer::IQuizStrip* strip) override {
        lines << (strip ? QStringLiteral("next with strip") : QStringLiteral("next"));
    }
    void setBottomBtn(NewPlayer::IQuizStrip* strip, const QString& s) override {
        lines << QStringLiteral("bottom ") + s;
        strip->setCurrentState(s);
    }
    void reCreatExam() override { lines << QStringLiteral("again"); }
};

/// n lines "mot0".. with Chinese "词0".. and sounds "/m0.mp3"..
inline ArrayPtr linesOf(int n) {
    ArrayPtr lines = Array::create();
    for (int i = 0; i < n; ++i) {
        LessonLine l = LessonLine::create();
        l.setESub(QStringLiteral("mot%1").arg(i));
        l.setCSub(QStringLiteral("词%1").arg(i));
        l.setMp3(QStringLiteral("/m%1.mp3").arg(i));
        lines->append(l.value());
    }
    return lines;
}

/// The lines (`allSubArray`) of a packaged three-step lesson file.
inline ArrayPtr packagedLines(const QString& lessonId, unsigned group) {
    QFile f(qEnvironmentVariable("PARLINO_ASSETS_DIR") + u'/' + DownLoad::lessonFilePath(lessonId));
    if (!f.open(QIODevice::ReadOnly)) return Array::create();
    const auto parsed = LessonFile::parse(f.readAll(), lessonId, DownLoad::textbookKindOf(group),
                                          QStringLiteral("http://127.0.0.1:9/newClass/"));
    return parsed ? parsed->allSubArray : Array::create();
}

/// The file names of the sounds loaded since the last call.
inline QStringList takeSounds(FakeSound& sound) {
    QStringList out;
    for (const QString& l : sound.journal)
        if (l.startsWith(QLatin1String("load "))) out << l.section(u'/', -1);
    sound.journal.clear();
    return out;
}

} // namespace quiz
