#pragma once
// The common face of the app's modal prompts: a dimmed backdrop over the whole host and a
// card in its middle with a title, a message, an optional row of links and a row of answer
// buttons. The backdrop takes every tap, so nothing under the prompt can be reached.
#include "shell/DispatcherWidget.h"

#include <QList>
#include <functional>

class QLabel;
class TapLabel;

class PromptPanel : public DispatcherWidget {
public:
    explicit PromptPanel(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setMessage(const QString& message);
    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    /// An answer button along the card's bottom row, left to right in the order added; the
    /// main answer is drawn filled.
    TapLabel* addButton(const QString& name, const QString& caption, bool main, std::function<void()> onTap);
    /// A link in the row between the message and the buttons.
    TapLabel* addLink(const QString& name, const QString& caption, std::function<void()> onTap);
    /// Lays the card out again (after a button was shown or hidden).
    void relayout();
    /// The card (tests tap inside it).
    QWidget* card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutCard();
    void styleButton(TapLabel* b, bool main);

    QWidget* m_card;
    QLabel* m_title;
    QLabel* m_message;
    QList<TapLabel*> m_links;
    QList<QPair<TapLabel*, bool>> m_buttons;
};
