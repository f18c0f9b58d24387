#pragma once
// The result panel of the word-order step: the right line with its Chinese, the answer as the
// learner built it, the grade as a picture on the grade's colour, and two buttons: replay
// (`wordReplay`) and next (`wordNext`), which shows the finish picture on the last line. A tap
// on them sends "endWordChoose" with "wordReplay", "wordNext" or "wordFinish".
#include "shell/DispatcherWidget.h"

#include <QColor>
#include <memory>

class PictureBox;
class QLabel;

namespace ThreeStep {

class CustomEvent;

class WordEstimateGroup : public DispatcherWidget {
public:
    static inline const QString kPictureFolder = QStringLiteral("Asset/ListWordAsset/");
    static inline const QString kNextPicture = QStringLiteral("Asset/ListWordAsset/wordNext.png");
    static inline const QString kFinishPicture = QStringLiteral("Asset/ListWordAsset/wordFinish.png");
    static inline const QString kReplayPicture = QStringLiteral("Asset/ListWordAsset/wordReplay.png");

    /// The colour of a grade ("veryGood", "good", "noBad", "bad", "veryBad"); black for others.
    static QColor colorOf(const QString& grade);
    /// The grade's caption shown under its picture.
    static QString captionOf(const QString& grade);

    explicit WordEstimateGroup(QWidget* parent = nullptr);
    ~WordEstimateGroup() override;

    /// Judges the answer against the right line and fills the panel; returns the grade.
    QString startContrast(const QString& correct, const QString& answer, const QString& chinese);
    /// The grade's colour and picture.
    void estimatePicture(const QString& grade);
    /// "next": the next picture; anything else: the finish picture.
    void setNextImg(const QString& kind);

    QColor backColor() const { return m_backColor; }
    QString grade() const { return m_grade; }
    QString nextPicture() const { return m_nextPicture; }

    QLabel* answer = nullptr;
    QLabel* yourAnswer = nullptr;
    PictureBox* statePicture = nullptr;
    QLabel* stateLabel = nullptr;
    QWidget* wordReplay = nullptr;
    QWidget* wordNext = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void send(const QString& what);

    QColor m_backColor = QColor::fromRgb(0);
    QString m_grade;
    QString m_nextPicture;
    PictureBox* m_replayPicture = nullptr;
    PictureBox* m_nextBox = nullptr;
    QLabel* m_replayCaption = nullptr;
    QLabel* m_nextCaption = nullptr;
    std::unique_ptr<CustomEvent> m_event;
};

} // namespace ThreeStep
