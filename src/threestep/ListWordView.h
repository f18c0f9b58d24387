#pragma once
// The word-order step (the list tab of the letter lesson screen): the lesson's usable lines
// one at a time, each with the picture of its slide and its sound, its words as shuffled
// chips to tap in the order heard; confirm shows the right line, the answer and its grade;
// replay plays the same line with the same chips, next goes on to the next line (finish on
// the last one returns to its board, silent). The walk, the judging and the row filling are
// ListWordCore and WordBoardLayout; this widget lays them out and plays the line's sound
// itself, one at a time. Nothing of the step is stored.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"
#include "threestep/ICleanAll.h"
#include "threestep/ListWordCore.h"

#include <memory>

class NewButton;
class PictureBox;
class QLabel;
class SoundOutput;

namespace ThreeStep {

class CustomEvent;
class WordChooseGroup;
class WordEstimateGroup;

class ListWordView : public DispatcherWidget, public ICleanAll {
public:
    static inline const QString kStopPicture = QStringLiteral("Asset/ListWordAsset/stop.png");

    explicit ListWordView(QWidget* parent = nullptr);
    ~ListWordView() override;

    /// Opens the step on the loader's per-slide lines and slide list (each time the tab is
    /// chosen).
    void start(const ArrayPtr& msArray, const ArrayPtr& pvArray);
    /// Closes the step: the next start() begins at the first usable line.
    void cleanAll() override;
    /// Stops the line's sound and its tick and shows the play overlay.
    void stopMp3();

    /// The controls.
    void pictureTapped();
    void startOver();
    void confirm();

    const ListWordCore& core() const { return m_core; }
    bool isStop() const { return m_isStop; }
    /// The share of the line's sound played (what the bar shows).
    double progress() const { return m_progress; }
    bool isPlaying() const;

    PictureBox* pictureGroup = nullptr;
    QWidget* controlGroup = nullptr;
    PictureBox* controlImg = nullptr;
    QWidget* progressGroup = nullptr;
    QWidget* wordChooseGroup = nullptr;
    WordChooseGroup* wordGroup = nullptr;
    WordEstimateGroup* estimateGroup = nullptr;
    NewButton* startOverBtn = nullptr;
    NewButton* sureBtn = nullptr;
    QLabel* answerLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showLine();
    void playLine();
    void tick();
    void endTick();
    void setStopped(bool stopped);
    void setProgress(double rate);
    void onEndWordChoose(CustomEvent& event);
    void refreshAnswer();
    void layoutAll();

    ListWordCore m_core;
    std::unique_ptr<SoundOutput> m_sound;
    int m_tick = 0;
    bool m_isStop = false;
    double m_progress = 0;
};

} // namespace ThreeStep
