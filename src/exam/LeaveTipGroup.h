#pragma once
// The two small panels of an exam runner: the leave panel of tests ("noLeaveEvent" from its
// stay button, "sureLeaveEvent" from its leave text) and the break-through start tip
// ("breakThroughEvent" from its start button, "closeExamEvent" from its later text). They
// only announce the learner's choice; the runner acts on it.
#include "core/TextTable.h"
#include "shell/DispatcherWidget.h"

#include <QRectF>

class QLabel;

namespace Exam {

struct SettingValues;
class CustomButton;

/// A panel of a picture, a title, a message, a button and a tappable text.
class ChoicePanel : public DispatcherWidget {
public:
    /// Texts by key of section "breakTip" of the engine's text table: title, message,
    /// button, text; the events of the button and of the text.
    ChoicePanel(const SettingValues& settings, const QStringList& keys, QString buttonEvent,
                QString textEvent, bool backdrop, QWidget* parent = nullptr);
    CustomButton* button() const { return m_button; }
    QLabel* tapText() const { return m_tapText; }
    QLabel* title() const { return m_title; }
    QLabel* message() const { return m_message; }
    /// The disc of the panel's picture, which stands out above the top of its card.
    QRectF discRect() const;

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(const QString& type);
    /// The card the texts stand on.
    QRectF cardRect() const;
    QString m_buttonEvent, m_textEvent;
    bool m_backdrop;
    QLabel* m_title;
    QLabel* m_message;
    CustomButton* m_button;
    QLabel* m_tapText;
};

class LeaveTipGroup : public ChoicePanel {
public:
    static inline const QString NO_LEAVE = QStringLiteral("noLeaveEvent");
    static inline const QString SURE_LEAVE = QStringLiteral("sureLeaveEvent");
    explicit LeaveTipGroup(const SettingValues& settings, QWidget* parent = nullptr);
};

class BreakThroughTip : public ChoicePanel {
public:
    static inline const QString BREAK_THROUGH = QStringLiteral("breakThroughEvent");
    static inline const QString CLOSE_EXAM = QStringLiteral("closeExamEvent");
    explicit BreakThroughTip(const SettingValues& settings, QWidget* parent = nullptr);
};

} // namespace Exam
