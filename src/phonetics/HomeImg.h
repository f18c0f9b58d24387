#pragma once
// A chapter's mascot beside its stretch of the road. It takes presses (so that a press on it
// keeps an open balloon open) and sends nothing.
#include "core/Value.h"
#include "shell/PictureBox.h"

class HomeImg : public PictureBox {
public:
    explicit HomeImg(QWidget* parent = nullptr);
    /// The picture path.
    QString imgUrl() const { return source(); }
    void setImgUrl(const QString& path) { setSource(path); }
    /// The mascot data: type "img", the chapter's kind, number, task flag and colour.
    ObjectPtr imgData;
    bool isDown = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
