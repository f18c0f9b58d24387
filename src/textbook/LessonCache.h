#pragma once
// The keys of one lesson in the app-wide store: the lesson key (the lesson id, never its media
// id, after the loader's prefix, e.g. "cn" for the sound lessons) followed by
// a fixed word, e.g. "267msArray" or "n1001loadFinish". The presence of "msArray" means the
// lesson is cached; "loadFinish" = "finish" means nothing is left to fetch.
#include <QString>

class LessonCache {
public:
    static inline const QString important = QStringLiteral("important");
    static inline const QString title = QStringLiteral("title");
    static inline const QString msArray = QStringLiteral("msArray");
    static inline const QString pvArray = QStringLiteral("pvArray");
    static inline const QString allSubArray = QStringLiteral("allSubArray");
    static inline const QString uiArray = QStringLiteral("uiArray");
    static inline const QString mp3Array = QStringLiteral("mp3Array");
    static inline const QString pictureArray = QStringLiteral("pictureArray");
    static inline const QString allLength = QStringLiteral("allLength");
    static inline const QString allDownLoadNum = QStringLiteral("allDownLoadNum");
    static inline const QString haveDownLoadNum = QStringLiteral("haveDownLoadNum");
    static inline const QString loadFinish = QStringLiteral("loadFinish");
    /// The last progress value, kept by a loader that stores it at every notice.
    static inline const QString downLoadRate = QStringLiteral("downLoadRate");
    /// The value stored under "loadFinish" once a lesson is complete.
    static inline const QString finish = QStringLiteral("finish");

    explicit LessonCache(const QString& lessonId) : m_id(lessonId) {}
    QString id() const { return m_id; }
    QString key(const QString& word) const { return m_id + word; }

private:
    QString m_id;
};
