#pragma once
// The speaker mark of the line that plays in the dialogue and word-list players.
#include <QPixmap>
#include <QWidget>

/// The speaker mark of the line that plays: a drawn picture that takes no taps.
class SpeakerMark : public QWidget {
public:
    explicit SpeakerMark(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_cache;
};
