#pragma once
// Shared by the lesson page tests: lesson fixtures read as the loader reads them, the UI text
// table, taps, and a one-line description of each element of a page.
#include "core/Config.h"
#include "core/records/LessonLine.h"
#include "core/records/PageRow.h"
#include "lesson/CustomTitleGroup.h"
#include "lesson/CustomUI.h"
#include "lesson/PlayButton.h"
#include "lesson/TitleGroup.h"
#include "lesson/TitleSingleGroup.h"
#include "lesson/VerbsTableGroup.h"
#include "lesson/WordBtn.h"
#include "lesson/WordShow.h"
#include "lesson/WordStyleShow.h"
#include "platform/Package.h"
#include "platform/Platform.h"
#include "support/TestEnv.h"
#include "textbook/LessonFile.h"

#include <QFile>
#include <QtTest>
#include <optional>

namespace PageFixtures {

inline const QSize kScreen(414, 896);
inline const QString kMediaBase = QStringLiteral("http://media/newClass/");

/// Loader kinds of the lesson files.
constexpr unsigned kPhonetics = 3;
constexpr unsigned kVerbs = 5;
constexpr unsigned kGetBook = 9;

/// A fixture of tests/lesson/data/pages, parsed as the loader parses a lesson file.
inline ParsedLesson lesson(const QString& file, const QString& id, unsigned kind) {
    QFile f(TestEnv::testDataDir() + QStringLiteral("/pages/") + file);
    if (!f.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(file));
    const std::optional<ParsedLesson> parsed = LessonFile::parse(f.readAll(), id, kind, kMediaBase);
    if (!parsed) qFatal("fixture %s does not parse", qPrintable(file));
    return *parsed;
}

/// A packaged lesson file.
inline ParsedLesson packaged(const QString& path, const QString& id, unsigned kind) {
    const std::optional<QByteArray> text = Platform::package().read(path);
    if (!text) qFatal("missing packaged lesson %s", qPrintable(path));
    return *LessonFile::parse(*text, id, kind, kMediaBase);
}

/// The packaged UI text table, as the app sets it at start-up.
inline void useLanguage() {
    const std::optional<QByteArray> doc = Platform::package().read(QStringLiteral("language.xml"));
    if (!doc) qFatal("no language.xml");
    Config::setLanguage(TextTable::fromDocument(*doc, QStringLiteral("cn")));
}

inline LessonPanelRequest requestOf(const ParsedLesson& l, const QString& type) {
    LessonPanelRequest r;
    r.type = type;
    r.uiType = type;
    r.uiArray = l.uiArray;
    r.msArray = Value(l.msArray);
    r.size = kScreen;
    return r;
}

inline void tap(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline QString cardOf(QWidget* w) {
    if (auto* card = dynamic_cast<WordBtn*>(w)) {
        QString s = QStringLiteral("WordBtn:") + card->frenchLabel()->text();
        if (!card->examType()->text().isEmpty()) s += QLatin1Char(' ') + card->examType()->text();
        return s + QLatin1Char('/') + card->chineseLabel()->text();
    }
    if (auto* card = dynamic_cast<WordStyleShow*>(w))
        return QStringLiteral("WordStyleShow:") + card->txt()->text();
    if (auto* card = dynamic_cast<WordShow*>(w))
        return QStringLiteral("WordShow:") + card->frenchLabel()->text();
    if (auto* pair = dynamic_cast<PageColumn*>(w)) {
        QStringList parts;
        for (QWidget* item : pair->items())
            parts << cardOf(item);
        return parts.join(QLatin1Char('+'));
    }
    if (auto* text = dynamic_cast<PageTextRow*>(w)) return w->objectName() + QLatin1Char(':') + text->text();
    return QStringLiteral("?");
}

/// Which faces of a play button show: "play", "stop", "busy", joined by "+".
inline QString faceOf(PlayButton* b) {
    QStringList shown;
    if (!b->play()->isHidden()) shown << QStringLiteral("play");
    if (!b->stop()->isHidden()) shown << QStringLiteral("stop");
    if (!b->busy()->isHidden()) shown << QStringLiteral("busy");
    return shown.join(QLatin1Char('+'));
}

/// An element that the rows of either lesson page make: a text row, a picture, a table, a
/// conjugation table or a group of cards; empty for any other.
inline QString elementOf(QWidget* e) {
    if (auto* t = dynamic_cast<PageTextRow*>(e)) return e->objectName() + QLatin1Char(':') + t->text();
    if (auto* p = dynamic_cast<PagePicture*>(e)) return QStringLiteral("img:") + p->source();
    if (auto* g = dynamic_cast<CustomTitleGroup*>(e))
        return QStringLiteral("table@%1:%2").arg(g->startNum()).arg(g->slidesDrawn());
    if (auto* v = dynamic_cast<VerbsTableGroup*>(e))
        return QStringLiteral("verbs@%1:%2")
            .arg(v->startNum())
            .arg(v->infinitive()->texts().join(QLatin1Char('/')));
    if (auto* c = dynamic_cast<PageColumn*>(e)) {
        QStringList cards;
        for (QWidget* item : c->items())
            cards << cardOf(item);
        return e->objectName() + QStringLiteral("[") + cards.join(QStringLiteral(", ")) + QStringLiteral("]");
    }
    return {};
}

/// One line per element of the page's column.
inline QStringList describe(const CustomUI& page) {
    QStringList out;
    for (QWidget* e : page.elements()) {
        if (auto* h = dynamic_cast<TitleGroup*>(e)) {
            out << QStringLiteral("heading:%1|%2").arg(h->title(), h->describe());
            continue;
        }
        const QString element = elementOf(e);
        out << (element.isEmpty() ? QStringLiteral("?") : element);
    }
    return out;
}

} // namespace PageFixtures
