#pragma once
// A tile of the pairing pages: a label (or, as a sound tile, a sound picture whose label is
// held back until its pair is found) on a face over a back layer, the face sinking 3 px while
// pressed. Every tap goes to the engine, which selects, deselects and judges; the engine shows
// its verdict with showEffect(), a fade of the result overlay after which a right pair's
// tiles turn "disable" and take no more taps and a wrong pair's go back to "normal".
#include "core/records/MatchTile.h"
#include "exam/ExamSeams.h"
#include "exam/PairRules.h"

#include <QWidget>
#include <memory>

class FadeEffect;
class PictureBox;
class TapTracker;

namespace Exam {

class IExamEngine;

class MatchButton : public QWidget, public IPairTile {
public:
    MatchButton(IExamEngine& engine, QWidget* parent = nullptr);
    ~MatchButton() override;

    QString buttonLabel() const { return m_buttonLabel; }
    void setButtonLabel(const QString& text);
    void setBtnData(const MatchTile& tile) { m_btnData = tile; }
    /// "left" or "right".
    void setType(const QString& column) { m_type = column; }
    QString type() const { return m_type; }
    /// Makes the tile a sound tile: its label is kept aside until its pair is found.
    void setSound();
    QString labelStr() const { return m_labelStr; }

    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    /// The face's offset: 3 while pressed.
    int faceOffset() const;
    FadeEffect* fadeEffect() const { return m_fade.get(); }
    QWidget* showState() const { return m_showState; }
    PictureBox* soundPicture() const { return m_soundPicture; }
    void setFontSize(double px);

    // IPairTile.
    MatchTile btnData() const override { return m_btnData; }
    QString column() const override { return m_type; }
    bool isSound() const override { return m_isSound; }
    void setTileState(const QString& state) override { setCurrentState(state); }
    void showEffect(const QString& effect) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void fadeEnded();
    void layoutParts();
    void paintFace(QPainter& p, const QWidget& face, bool overlay) const;

    IExamEngine& m_engine;
    MatchTile m_btnData;
    QString m_buttonLabel;
    QString m_labelStr;
    QString m_type;
    QString m_state = QStringLiteral("normal");
    bool m_isSound = false;
    double m_fontSize = 16;
    TapTracker* m_tap;
    QWidget* m_topGroup;
    PictureBox* m_soundPicture;
    QWidget* m_showState;
    PictureBox* m_overlayPicture;
    std::unique_ptr<FadeEffect> m_fade;
};

} // namespace Exam
