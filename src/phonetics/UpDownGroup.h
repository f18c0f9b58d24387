#pragma once
// The marker over the level the learner opened last: a small flag with its text that bobs
// down and up for as long as it exists (two move effects that start each other).
#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

class MoveEffect;

class UpDownGroup : public QWidget {
public:
    explicit UpDownGroup(QWidget* parent = nullptr);
    ~UpDownGroup() override;

    QString labelStr() const { return m_labelStr; }
    void setLabelStr(const QString& text);
    QColor labelColr() const { return m_labelColr; }
    void setLabelColr(const QColor& colour);
    /// Stops the bobbing.
    void stopAllEvent();

    /// The moving group (the flag) and the two moves.
    QWidget* upDownBtn() const;
    MoveEffect* downEvent() const { return m_downEvent.get(); }
    MoveEffect* upEvent() const { return m_upEvent.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Flag;
    QString m_labelStr;
    QColor m_labelColr;
    Flag* m_upDownBtn;
    std::unique_ptr<MoveEffect> m_downEvent;
    std::unique_ptr<MoveEffect> m_upEvent;
};
