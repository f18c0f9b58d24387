#pragma once
// The lesson loader of the textbook course. The controller asks it for one lesson at a time by
// a loader kind and a position; the loader turns the pair into a lesson id through fixed id
// tables, gives the lesson back from the app-wide store when it is cached, and otherwise reads
// the packaged lesson file, stores its records and fetches its media (MediaQueue). The
// handshake, the cache and the queue are the loaders' common core (DownLoadCore); this loader
// gives it the textbook's kinds and id tables, its file names and record builder
// (LessonFile), and its finish rule: a lesson whose media are packaged, or that has no
// sound, finishes 500 ms after it is read, without download.
//
// Progress goes to the handler registered with setRateHandler() (the textbook controller's
// setRate), with a value from 0 to 1 at every progress notice of a media file.
#include "textbook/DownLoadCore.h"
#include "textbook/LoaderKind.h"

#include <QHash>
#include <QString>
#include <QStringList>

class BookDownLoad : public DownLoadCore {
    struct Token {
    private:
        Token() = default;
        friend class BookDownLoad;
    };

public:
    /// Milliseconds from parsing a lesson with nothing to fetch to its "loadFinish".
    static constexpr int finishDelayMs = 500;

    static BookDownLoad& getInstance();
    explicit BookDownLoad(Token);
    ~BookDownLoad() override;
    /// Drops the loader and all its state (tests; the next getInstance() makes a new one).
    static void resetForTests();

    // Loader kinds and id tables.
    static constexpr unsigned kindCount = LoaderKind::COUNT;
    /// "phonetic/", "book/", "word/", "abc/", "abc/", "verbs/", "verbs/", "word/", "grammer/", "GetBook/".
    static QString folderOf(unsigned kind);
    /// "normalPhonetic", "bookLearn", "wordLearn", ... "getBook".
    static QString tableNameOf(unsigned kind);
    /// The id tables by name, each indexed from 0.
    static const QHash<QString, QStringList>& classJsonObj();
    /// The lesson id at a position of a kind's table; "" for none (also the empty first ids
    /// of the verbs tables).
    static QString lessonIdAt(unsigned kind, unsigned position);
    /// The lesson file of an id in a folder: "BookXML/" + folder + file id + ".xml", where in
    /// "word/" one leading letter of the id is dropped.
    static QString lessonFilePath(const QString& folder, const QString& lessonId);

    QString tableName() const { return tableNameOf(nowClassNum()); }

protected:
    QStringList idsOf(unsigned kind) const override;
    QString filePathOf(unsigned kind, const QString& lessonId) const override;
    std::optional<ParsedLesson> buildLesson(const QByteArray& fileText, unsigned kind,
                                            const QString& lessonId) override;
    bool finishesWithoutDownload(const ParsedLesson& lesson) const override;
};
