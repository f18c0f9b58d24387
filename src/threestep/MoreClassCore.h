#pragma once
// The rules of the key-points and full-subtitles pop-up (MoreClassMessage). A lesson with key
// points opens on them ("本课重点"); any other lesson opens on the list of its lines
// ("全文字幕"), which it plays itself, one line at a time: a tapped line plays once, the play
// button plays the chosen line, and with loop-all the lines follow one another without a
// pause, the last followed by the first, until playback stops. The first start of playback in
// each showing first asks the host to fall silent ("stopOutMp3"). Hiding stops playback;
// loop-all, the row to play and the tab stay.
//
// The widget implements Host: the panels, the caption, the rows and the play button.
#include "core/Value.h"
#include "core/records/LessonLine.h"
#include "shell/SoundPlayerCore.h"

#include <QList>
#include <QString>

namespace ThreeStep {

class MoreClassCore {
public:
    static inline const QString KEY_CAPTION = QStringLiteral("本课重点");
    static inline const QString SUB_CAPTION = QStringLiteral("全文字幕");

    class Host {
    public:
        virtual ~Host() = default;
        /// The key-points panel (with the text) or the line list.
        virtual void showKeyPoints(const QString& text) = 0;
        virtual void showLineList(const QList<LessonLine>& lines) = 0;
        /// The caption of the first tab.
        virtual void setCaption(const QString& caption) = 0;
        /// Selects a row and scrolls it into view.
        virtual void selectRow(int row) = 0;
        /// The play button's picture: 0 stopped, 1 playing.
        virtual void setPlayState(int state) = 0;
        /// "stopOutMp3" to the host player.
        virtual void stopOut() = 0;
    };

    explicit MoreClassCore(Host& host);

    /// The host's pair at each lesson start: the key-points text and the lesson's lines. A row
    /// to play remembered from an earlier lesson that this one does not have goes back to 0.
    void setSubMessageArray(const QString& important, const ArrayPtr& lines);
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    void setIsStop(bool stop);
    bool isStop() const { return m_isStop; }
    void setIsAllLoop(bool loop);
    bool isAllLoop() const { return m_isAllLoop; }

    // Taps.
    void playTap();
    void loopTap();
    void rowTap(quint32 row);
    /// "collect", "key" or "sub" from the tab bar.
    void topChoose(const QString& tab);

    QString subMessage() const { return m_subMessage; }
    quint32 playNum() const { return m_playNum; }
    bool fristStopOut() const { return m_fristStopOut; }
    /// The lines of the list on show (empty in key-points mode).
    const QList<LessonLine>& shownLines() const { return m_shown; }
    bool showsKeyPoints() const { return m_keyMode; }
    /// The text of a line's row: the French above the Chinese.
    static QString rowText(const LessonLine& line);

private:
    void chooseMode();
    void fillList();
    void playRow(quint32 row);
    void lineEnded();

    Host& m_host;
    SoundPlayerCore m_sound;
    QString m_subMessage;
    ArrayPtr m_lines;
    QList<LessonLine> m_shown;
    bool m_visible = false;
    bool m_keyMode = false;
    bool m_isStop = true;
    bool m_isAllLoop = false;
    quint32 m_playNum = 0;
    bool m_fristStopOut = true;
};

} // namespace ThreeStep
