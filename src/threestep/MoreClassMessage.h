#pragma once
// The key-points and full-subtitles pop-up of the slide players: its tab bar (topBtn), the
// key-points panel (classMessage: importantLabel in scrollerGroup), the line-list panel
// (likeListGroup: the rows of likeList, playBtn and loopBtn) and a close picture that hides it
// on the press. What it shows and plays is MoreClassCore's. It sends "stopOutMp3" to its host
// at the first start of playback of each showing.
#include "shell/DispatcherWidget.h"
#include "threestep/MoreClassCore.h"

#include <QList>

class QLabel;
class TouchScrollArea;

namespace ThreeStep {

class CustomButton;
class CustomLikeItemRender;
class TopChooseItemView;

class MoreClassMessage : public DispatcherWidget, private MoreClassCore::Host {
public:
    static inline const QString STOP_OUT_MP3 = QStringLiteral("stopOutMp3");
    static inline const QString ASSET = QStringLiteral("Asset/learnClassAsset/");

    explicit MoreClassMessage(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    /// [key-points text, the lesson's lines], at each lesson start.
    void setSubMessageArray(const QString& important, const ArrayPtr& lines) {
        m_core.setSubMessageArray(important, lines);
    }
    MoreClassCore& core() { return m_core; }
    const MoreClassCore& core() const { return m_core; }

    TopChooseItemView* topBtn() const { return m_topBtn; }
    QWidget* classMessage() const { return m_classMessage; }
    QLabel* importantLabel() const { return m_importantLabel; }
    QWidget* likeListGroup() const { return m_likeListGroup; }
    QList<CustomLikeItemRender*> rows() const { return m_rows; }
    CustomButton* playBtn() const { return m_playBtn; }
    CustomButton* loopBtn() const { return m_loopBtn; }
    QWidget* closeImg() const { return m_close; }
    /// Called when the close picture hides the pop-up.
    std::function<void()> onClosed;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // MoreClassCore::Host
    void showKeyPoints(const QString& text) override;
    void showLineList(const QList<LessonLine>& lines) override;
    void setCaption(const QString& caption) override;
    void selectRow(int row) override;
    void setPlayState(int state) override;
    void stopOut() override;

    void placeRows();

    MoreClassCore m_core;
    TopChooseItemView* m_topBtn;
    QWidget* m_classMessage;
    TouchScrollArea* m_scrollerGroup;
    QLabel* m_importantLabel;
    QWidget* m_likeListGroup;
    TouchScrollArea* m_likeList;
    QList<CustomLikeItemRender*> m_rows;
    CustomButton* m_playBtn;
    CustomButton* m_loopBtn;
    QWidget* m_close;
};

} // namespace ThreeStep
