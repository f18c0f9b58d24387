#pragma once
// Small lesson data for the exam engine tests: lines made on the spot, lesson fixtures
// read from tests/exam/data (slides of dialogLines, as in the lesson files), a fixed random
// source, and short descriptions of item lists that a table can compare.
#include "core/Random.h"
#include "core/TextTable.h"
#include "core/Value.h"
#include "core/records/ExerciseItem.h"
#include "core/records/LessonLine.h"
#include "core/records/MatchTile.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QStringList>

namespace fixtures {

/// A line with eSub "w<i>" and cSub "c<i>" (or the texts given).
inline LessonLine line(const QString& eSub, const QString& cSub = {}) {
    LessonLine l = LessonLine::create();
    l.setESub(eSub);
    l.setCSub(cSub);
    l.setMp3(QStringLiteral("Asset/") + eSub + QStringLiteral(".mp3"));
    l.setIsLoad(true);
    return l;
}

/// Words w0 .. w(n-1), meanings c0 .. c(n-1).
inline ArrayPtr words(int n, const QString& prefix = QStringLiteral("w")) {
    auto list = Array::create();
    for (int i = 0; i < n; ++i)
        list->append(line(prefix + QString::number(i), QStringLiteral("c") + QString::number(i)).value());
    return list;
}

/// A sentence of n words "s<k>-1 s<k>-2 ...".
inline LessonLine sentence(int n, int k = 0) {
    QStringList parts;
    for (int i = 1; i <= n; ++i)
        parts.append(QStringLiteral("s%1-%2").arg(k).arg(i));
    return line(parts.join(u' '), QStringLiteral("句子%1").arg(k));
}

inline ArrayPtr sentences(const QList<int>& sizes) {
    auto list = Array::create();
    for (int k = 0; k < sizes.size(); ++k)
        list->append(sentence(sizes.at(k), k).value());
    return list;
}

inline QByteArray readData(const QString& name) {
    QFile f(TestEnv::testDataDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The slides of a lesson fixture: one list of LessonLines per `slides` element.
inline ArrayPtr slidesOf(const QString& fixture) {
    pugi::xml_document doc;
    auto slides = Array::create();
    if (!parseXml(doc, readData(fixture))) return slides;
    for (pugi::xml_node s : doc.document_element().children("slides")) {
        auto lines = Array::create();
        const int tense = s.attribute("tenseNum").as_int();
        for (pugi::xml_node d : s.children("dialogLines")) {
            LessonLine l = LessonLine::create();
            l.setESub(QString::fromUtf8(d.attribute("frSub").value()).trimmed());
            l.setCSub(QString::fromUtf8(d.attribute("cnSub").value()).trimmed());
            l.set(QStringLiteral("phonetic"), QString::fromUtf8(d.attribute("phonetic").value()));
            if (tense > 0) l.set(QStringLiteral("tenseNum"), tense);
            lines->append(l.value());
        }
        slides->append(Value(lines));
    }
    return slides;
}

/// All lines of a slide list, in order.
inline ArrayPtr allLines(const ArrayPtr& slides) {
    auto all = Array::create();
    for (const Value& s : slides->items())
        for (const Value& l : s.toArray()->items())
            all->append(l);
    return all;
}

/// An exercise file with n questions "Q<i>" whose right option is B.
inline Value exerciseFile(int n) {
    QString xml = QStringLiteral("<xml>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<exam title=\"Q%1\" AQuestion=\"A. a\" BQuestion=\"B. b\" right=\"B\" "
                              "explain=\"因为\"/>")
                   .arg(i);
    return Value::xml(xml + QStringLiteral("</xml>"));
}

/// A repeatable random source (a linear congruential sequence from a seed).
inline void seedRandom(quint32 seed) {
    auto state = std::make_shared<quint64>(seed * 2654435761u + 1);
    Random::setSource([state] {
        *state = (*state * 6364136223846793005ULL + 1442695040888963407ULL);
        return double(*state >> 11) / double(1ULL << 53);
    });
}

/// The index in "w<i>" of a line's French text.
inline QString idOf(const ObjectPtr& line) {
    const QString e = line ? line->text(QStringLiteral("eSub")) : QString();
    return e.mid(1);
}

/// One token per item: C<i> word choice, O<i.j.k.l> word ordering, P<i...> word pairing,
/// A<eSub> sentence, M/F<infinitive> verb items, Q<title> question, L/R<eSub> chat lines.
inline QString describe(const ExerciseItem& item) {
    const QString t = item.type();
    auto ids = [](const ArrayPtr& list, bool tiles) {
        QStringList out;
        for (const Value& v : list->items())
            out.append(idOf(tiles ? MatchTile(v).data() : v.toObject()));
        return out.join(u'.');
    };
    if (t == QLatin1String("wordPractise")) return QStringLiteral("C") + idOf(item.rightAc());
    if (t == QLatin1String("wordArray")) return QStringLiteral("O") + ids(item.listAc(), false);
    if (t == QLatin1String("wordMatch")) return QStringLiteral("P") + ids(item.rightArray(), true);
    if (t == QLatin1String("array")) return QStringLiteral("A") + item.right();
    if (t == QLatin1String("match")) return QStringLiteral("M") + item.showStr();
    if (t == QLatin1String("fillVerbs")) return QStringLiteral("F") + item.showStr();
    if (t == QLatin1String("choose")) return QStringLiteral("Q") + item.title();
    if (t == QLatin1String("listenRecord")) return QStringLiteral("L") + LessonLine(item.object()).eSub();
    if (t == QLatin1String("recordListen")) return QStringLiteral("R") + LessonLine(item.object()).eSub();
    return QStringLiteral("?") + t;
}

inline QString describe(const ArrayPtr& list) {
    QStringList out;
    for (const Value& v : list->items())
        out.append(describe(ExerciseItem(v)));
    return out.join(u' ');
}

} // namespace fixtures
