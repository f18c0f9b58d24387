#pragma once
// A video row of the letter chart: the video row of the lesson pages with the decorator
// write.png, shown only on videos that have a web address.
#include "lesson/GrammarVideoRender.h"

namespace ThreeStep {

class CustomIconItemRenderer : public GrammarVideoRender {
public:
    static inline const QString kDecorator = QStringLiteral("Picture/write.png");
    explicit CustomIconItemRenderer(QWidget* parent = nullptr)
        : GrammarVideoRender(parent, kDecorator, true) {
        setObjectName(QStringLiteral("CustomIconItemRenderer"));
    }
};

} // namespace ThreeStep
