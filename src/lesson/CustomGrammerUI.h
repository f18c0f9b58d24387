#pragma once
// The grammar page: the grammar text, built once from the lesson's page rows and slides by the
// lesson pages' row walk, in a text pane under a video frame that stays hidden until the
// learner asks for the lesson's grammar video; the pane then slides down and the video plays
// above it, and slides back up to close it again (the video pauses and resumes where it was).
// The video button and a tap on the first text row toggle the video, the practise button
// opens the grammar practice run (not for books above 11), the close cross asks to close.
#include "core/records/PageRow.h"
#include "lesson/PageScroll.h"
#include "shell/BackInterfaces.h"
#include "textbook/LessonPanel.h"

#include <memory>

class MoveEffect;
class NewButton;
class PageCloseArea;
class PageTextRow;
class QVBoxLayout;
class TouchScrollArea;
class VideoGroup;

class CustomGrammerUI : public LessonPanel {
public:
    /// The pane's rest position, closed.
    static constexpr int kClosedY = 10;
    /// What the first row shows when it reads exactly "语法".
    static inline const QString FIRST_ROW_GRAMMAR = QStringLiteral("(视频版本请点击底端按钮)\n语法文字版:");

    explicit CustomGrammerUI(QWidget* parent = nullptr);
    ~CustomGrammerUI() override;

    /// The page of a request (the registry's factory for "grammerVideo").
    static LessonPanel* create(const LessonPanelRequest& request, QWidget* parent);

    // Set by the creator before build().
    QString uiType;
    ArrayPtr uiArray;
    ArrayPtr msArray;
    QString videoUrl;

    /// Builds the page once, at its current size.
    void build();
    bool isBuilt() const { return m_built; }
    void backClean() override;

    /// The video button and a tap on the first row's text.
    void toggleByButton();
    void toggleByFirstRow();
    bool isVideoOpen() const;
    bool isVideoClosed() const;

    // Parts (null after backClean()).
    TouchScrollArea* grammTxt() const { return m_column.scroller; }
    QWidget* uiList() const { return m_column.list; }
    VideoGroup* video() const { return m_video; }
    QWidget* videoBtnGroup() const { return m_videoBtn; }
    NewButton* videoButton() const { return m_videoButton; }
    NewButton* practiseBtn() const { return m_practiseBtn; }
    QWidget* closeArea() const;
    /// The first row's label when it is a text row (tappable), else null.
    PageTextRow* firstRow() const { return m_firstRow; }
    QList<QWidget*> elements() const { return m_column.elements; }
    int slideCursor() const { return m_cursor; }
    MoveEffect* yDown() const { return m_yDown.get(); }
    MoveEffect* yUp() const { return m_yUp.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createChildren();
    void layoutChildren();
    void openVideo(bool stopSound);
    void closeVideo(double paneHeight);
    void setPaneHeight(double height);
    void onPractise();

    bool m_built = false;
    bool m_cleaned = false;
    double m_W = 0, m_H = 0;
    int m_cursor = 0;
    double m_paneHeight = 0;
    bool m_showPractise = true;

    PageCloseArea* m_closeArea = nullptr;
    VideoGroup* m_video = nullptr;
    PageScroll m_column;
    QWidget* m_videoBtn = nullptr;
    NewButton* m_videoButton = nullptr;
    NewButton* m_practiseBtn = nullptr;
    PageTextRow* m_firstRow = nullptr;
    std::unique_ptr<MoveEffect> m_yDown;
    std::unique_ptr<MoveEffect> m_yUp;
};
