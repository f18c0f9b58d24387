#pragma once
// The download pop-up of the three-step and letter-chart players (also placed, unused, on the
// lesson list and the grammar video screen). It covers its host and has two faces, one at a
// time: the loading panel `load` with a progress bar, and the network-error panel `net`.
//
// Every assignment of the visibility first turns it back to the loading face, so a caller
// that wants the error face shows the pop-up and then calls showNetError(). Closing it
// (closePopUp(), also its close cross and the error panel's button) while it loads, or after
// a failed lesson download inside a player (type "down"), stops the three-step loader
// (LoaderStop) before it hides.
#include "shell/DispatcherWidget.h"

class CloseBtn;
class QLabel;
class TapLabel;

class DownLoadGroup : public DispatcherWidget {
public:
    /// The error kind of a network error shown by a screen (the default).
    static inline const QString SHOW = QStringLiteral("show");
    /// The error kind of a failed lesson download inside a player.
    static inline const QString DOWN = QStringLiteral("down");
    /// The bar's track, as a share of the pop-up's width.
    static constexpr double kTrackShare = 0.8;

    explicit DownLoadGroup(QWidget* parent = nullptr);

    /// rate from 0 to 1 (clamped): the part still to load (progressRect) becomes
    /// 0.8 x width x (1 - rate) wide and the marker stands at 0.8 x width x rate along the
    /// track.
    void setProgressLength(double rate);
    double progressLength() const { return m_rate; }
    /// Shows the loading face, then shows or hides the pop-up.
    void setVisible(bool visible) override;
    /// Remembers kind as type() and turns to the error face; the pop-up's own visibility stays.
    void showNetError(const QString& kind = SHOW);
    /// Stops the three-step loader when the loading face shows or type() is "down", then hides.
    void closePopUp();
    /// The kind given to the last showNetError() ("show" until then).
    QString type() const { return m_type; }
    bool showsError() const;

    QWidget* load = nullptr;         // the loading panel
    QWidget* net = nullptr;          // the network-error panel
    QWidget* track = nullptr;        // the bar's track, in the loading panel
    QWidget* progressRect = nullptr; // covers the part of the track still to load
    QWidget* point = nullptr;        // the marker; its centre stands at the loaded length
    QWidget* closeArea = nullptr;    // the close cross's area, on both faces
    TapLabel* netBtn = nullptr;      // the error panel's button

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutAll();
    void placeBar();

    QWidget* m_card;
    CloseBtn* m_cross;
    QLabel* m_loadLabel;
    QLabel* m_netLabel;
    double m_rate = 0;
    QString m_type = SHOW;
};
