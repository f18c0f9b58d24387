#pragma once
// The lesson loader of the three-step controller. A request names a group (0 the letter
// lessons, 1 the dialogue lessons, 2 the word lessons) and a position in that group's fixed
// id list; the lesson file is "XML/" + id + ".xml" in the package. The handshake, the cache
// and the media queue are the loaders' common core (DownLoadCore), and a lesson's records and
// store keys are those of the textbook loader, so a lesson cached by either loader is complete
// for the other. What sets this loader apart:
//  - its media lie under the lesson id on the server and in private storage, pictures too, and
//    no lesson takes its media from the package;
//  - a line's texts are kept as written; key points only for group 0;
//  - every progress notice goes out as "loadProgress" and is stored under "downLoadRate";
//  - a lesson with nothing to fetch finishes inside the request that read it;
//  - a cached lesson without a stored picture queue is read again from its file;
//  - the new lesson's title and key points are published with its lists, by loadFinish();
//  - a request that gives no lesson (a group or position outside the lists, a lesson file
//    missing or unreadable) announces "loadFail" after "startLoad" and stores nothing;
//  - each finished lesson's id joins its group's list in "haveDownArray", sorted as text;
//  - hasNext is false at the last position of a list, hasPrivious false at position 0.
#include "textbook/DownLoadCore.h"

#include <QList>
#include <QStringList>

class DownLoad : public DownLoadCore {
    struct Token {
    private:
        Token() = default;
        friend class DownLoad;
    };

public:
    static constexpr unsigned groupCount = 3;
    static inline const QString HAVE_DOWN_ARRAY = QStringLiteral("haveDownArray");

    static DownLoad& getInstance();
    explicit DownLoad(Token);
    ~DownLoad() override;
    /// Drops the loader and all its state (tests; the next getInstance() makes a new one).
    static void resetForTests();

    /// The id lists of the three groups, in the order "next" and "previous" walk.
    static const QList<QStringList>& classJsonArray();
    /// "XML/" + id + ".xml".
    static QString lessonFilePath(const QString& lessonId);
    /// The textbook loader kind whose records a group's lessons share.
    static unsigned textbookKindOf(unsigned group);

protected:
    QStringList idsOf(unsigned group) const override;
    QString filePathOf(unsigned group, const QString& lessonId) const override;
    std::optional<ParsedLesson> buildLesson(const QByteArray& fileText, unsigned group,
                                            const QString& lessonId) override;
    bool finishesWithoutDownload(const ParsedLesson&) const override { return false; }
    void lessonComplete() override;
};
