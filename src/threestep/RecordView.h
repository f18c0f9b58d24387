#pragma once
// The record step panel, the record tab of the three-step lesson screens: the slide's picture,
// the line's French and Chinese text, the play buttons with their bars, and the hold-to-record
// button between the previous-line and next-line buttons; a message button over the picture
// opens a panel that tells how the step works. The rules are RecordStep's; the panel draws
// them and hands them the taps of its groups.
//
// Hosts call start() when the record tab opens (fristCome() right after it when the tab
// opens after the rating prompt), and cleanAll() when they leave the tab or the screen.
// backClean() closes the message panel when it shows, or else ends the step as cleanAll().
#include "shell/DispatcherWidget.h"
#include "threestep/IBackClean.h"
#include "threestep/ICleanAll.h"
#include "threestep/RecordStep.h"

class PictureBox;
class QLabel;

namespace ThreeStep {

class CustomEvent;
class RecordControlGroup;
class RecordProgressGroup;

class RecordView : public DispatcherWidget, public ICleanAll, public IBackClean {
public:
    static inline const QString MESSAGE_PNG = QStringLiteral("Asset/RecordAsset/message.png");
    static inline const QString REMIND_PNG = QStringLiteral("Asset/RecordAsset/remind.png");
    /// What the message panel says.
    static const QString& overTitle();
    static const QString& overText();

    explicit RecordView(QWidget* parent = nullptr);
    ~RecordView() override;

    /// Opens the step on a lesson at its first line; lessonKey keeps its recordings apart from
    /// other lessons' (by default the three-step loader's current lesson).
    void start(const ArrayPtr& pictures, const ArrayPtr& lines,
               const QString& lessonKey = currentLessonKey());
    void fristCome() { m_step.fristCome(); }
    void stopAllMp3() { m_step.stopAllMp3(); }
    void cleanAll() override { m_step.cleanAll(); }
    void backClean() override;
    /// The key of the lesson the three-step loader has published.
    static QString currentLessonKey();

    RecordStep& step() { return m_step; }
    RecordProgressGroup* progressGroup() const { return m_progressGroup; }
    RecordControlGroup* controlGroup() const { return m_controlGroup; }
    PictureBox* pictureGroup() const { return m_pictureGroup; }
    QLabel* subLabel() const { return m_subLabel; }
    QWidget* playOverGroup() const { return m_playOverGroup; }
    QRect messageRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void refresh();
    void layOut();

    RecordStep m_step;
    PictureBox* m_pictureGroup;
    QLabel* m_subLabel;
    RecordProgressGroup* m_progressGroup;
    RecordControlGroup* m_controlGroup;
    PictureBox* m_message;
    PictureBox* m_remindPng;
    QWidget* m_playOverGroup;
    QLabel* m_overLabel;
    QString m_shownPicture;
};

} // namespace ThreeStep
