/*
 * Fills an icon row from a video entry and passes its tap to a callback.
 */
#include "lesson/GrammarVideoRender.h"

GrammarVideoRender::GrammarVideoRender(QWidget* parent) : GrammarVideoRender(parent, kDecorator, false) {}

GrammarVideoRender::GrammarVideoRender(QWidget* parent, const QString& decorator, bool decoratorByWebUrl)
    : IconRow(parent), m_decoratorByWebUrl(decoratorByWebUrl) {
    setObjectName(QStringLiteral("GrammarVideoRender"));
    setFontFamily(QStringLiteral("rl"));
    setDecoratorSource(decorator);
}

void GrammarVideoRender::setData(const VideoEntry& entry) {
    m_entry = entry;
    icon()->setSource(entry.img());
    setText(entry.title());
    // Set on each call, so a row given a new entry shows or hides the decorator to match it.
    if (m_decoratorByWebUrl && getDecorator()) getDecorator()->setVisible(!entry.webUrl().isEmpty());
}

void GrammarVideoRender::addIco() {
    if (!icon()->hasPicture()) icon()->setSource(m_entry.img());
}

void GrammarVideoRender::tapped() {
    // Without a callback a tap does nothing.
    if (onTap) onTap(this);
}
