#pragma once
// One tile of the sound-matching game's grid: a card with its text. A press on a tile that is
// not tapped gives it the tapped look and registers it with the game's rules (the tile acts on
// the press, not on the release). A filler tile ("...") and a matched tile take no press.
#include "phonetics/IGameTileView.h"

#include <QWidget>

class CustomGameRender : public QWidget, public IGameTileView {
public:
    enum class Look { Normal, Tapped, AfterWrong, Matched, Filler };

    explicit CustomGameRender(QWidget* parent = nullptr);

    const GameTile& data() const override { return m_data; }
    /// New data: a filler tile takes the filler look, any other the normal look.
    void setData(const GameTile& tile);
    IGameFade& selectRect() override { return m_select; }
    IGameFade& labelTxt() override { return m_label; }
    void showWrong() override;
    void showRight() override;

    Look look() const { return m_look; }
    bool isTapped() const { return m_look == Look::Tapped; }
    double selectOpacity() const { return m_select.opacity; }
    double labelOpacity() const { return m_label.opacity; }
    QColor labelColor() const { return m_labelColor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Part : IGameFade {
        explicit Part(QWidget* w) : owner(w) {}
        void setFadeOpacity(double o) override;
        QWidget* owner;
        double opacity = 0;
    };
    GameTile m_data;
    Look m_look = Look::Normal;
    QColor m_labelColor;
    Part m_select{this};
    Part m_label{this};
};
