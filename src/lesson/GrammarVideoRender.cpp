#include "lesson/GrammarVideoRender.h"

GrammarVideoRender::GrammarVideoRender(QWidget* parent) : IconRow(parent) {
    setObjectName(QStringLiteral("GrammarVideoRender"));
    setFontFamily(QStringLiteral("rl"));
    setDecoratorSource(kDecorator);
}

void GrammarVideoRender::setData(const VideoEntry& entry) {
    m_entry = entry;
    icon()->setSource(entry.img());
    setText(entry.title());
}

void GrammarVideoRender::addIco() {
    if (!icon()->hasPicture()) icon()->setSource(m_entry.img());
}

void GrammarVideoRender::tapped() {
    if (onTap) onTap(this);
}
