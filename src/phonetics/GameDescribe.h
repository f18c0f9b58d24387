#pragma once
// The rules page of the sound-matching game, shown before the first game until the learner
// chooses not to see it again: the start button dispatches "startGame"; the don't-show-again
// control stores "noGameTips" as true, saves the store, then dispatches "startGame".
#include "shell/DispatcherWidget.h"

class QLabel;
class TapLabel;

namespace Phonetics {
class CustomButton;
}

class GameDescribe : public DispatcherWidget {
public:
    static inline const QString START_GAME = QStringLiteral("startGame");
    /// The store key of the learner's choice not to see the rules again.
    static inline const QString NO_GAME_TIPS = QStringLiteral("noGameTips");

    explicit GameDescribe(QWidget* parent = nullptr);
    /// True once the learner chose not to see the rules again.
    static bool isDismissed();

    QLabel* titleLabel = nullptr;
    QLabel* rules = nullptr;
    Phonetics::CustomButton* startBtn = nullptr;
    TapLabel* noTipsBtn = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
