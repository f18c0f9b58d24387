#pragma once
// The grammar video screen: the grammar videos of the course in four levels and for two
// teachers. A level carousel at the top chooses the level, two teacher pictures the teacher,
// and the list below shows that level's videos of that teacher. A tapped row gets its star
// and plays its video in the screen's own player, or, as the remote switches decide, only
// shows the video's address. The level and the teacher are stored ("cenNum", "teacherNum")
// and restored at the next opening. The screen carries the top bar and the side menu.
//
// Its data: the grammar-video home section's list of VideoLevel records, in level order.
#include "core/records/VideoLevel.h"
#include "shell/BackInterfaces.h"
#include "shell/NavigatorView.h"

#include <QList>

class CustomCarouselList;
class GrammarVideoRender;
class PictureBox;
class QLabel;
class TouchScrollArea;
class VideoGroup;

class TestCarouselLayoutView : public NavigatorView, public IAndroidBack, public IBackClean {
public:
    /// The row that only says that more is to come: a tap on it does nothing.
    static inline const QString PLACEHOLDER = QStringLiteral("更多高阶语法，敬请期待……");
    static inline const QStringList kCarouseAc = {
        QStringLiteral("Picture/1.png"), QStringLiteral("Picture/2.png"), QStringLiteral("Picture/3.png"),
        QStringLiteral("Picture/4.png")};

    explicit TestCarouselLayoutView(QWidget* parent = nullptr);
    /// Registers the screen under its name (the home list pushes it by name).
    static void registerScreen();

    void viewActivate() override;
    void androidBack() override;
    void backClean() override;

    int cenNum() const { return m_cenNum; }
    int teacherNum() const { return m_teacherNum; }
    /// The videos on show: level cenNum, teacher teacherNum.
    QList<VideoEntry> currentList() const;
    QList<GrammarVideoRender*> rows() const { return m_rows; }

    void chooseTeacher(int teacher);
    void chooseLevel(int level);
    void playRow(GrammarVideoRender* row);

    // Parts.
    QWidget* topGroup = nullptr;
    CustomCarouselList* carouseGroup = nullptr;
    PictureBox* oneTeacher = nullptr;
    PictureBox* twoTeacher = nullptr;
    TouchScrollArea* list = nullptr;
    VideoGroup* videoUi = nullptr;
    QWidget* slideBar = nullptr;
    QWidget* popUpProgress = nullptr;
    QWidget* webView = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createChildren();
    void readData();
    void showList();
    void layoutChildren();
    void leave();

    QList<VideoLevel> m_levels;
    int m_cenNum = 0;
    int m_teacherNum = 0;
    bool m_created = false;
    QList<GrammarVideoRender*> m_rows;
    QLabel* m_oneName = nullptr;
    QLabel* m_twoName = nullptr;
    QLabel* m_listTitle = nullptr;
};
