#pragma once
// The heading at the top of a lesson page: a title, a description under it and a short rule.
#include "lesson/PageLabel.h"
#include "lesson/PageSized.h"
#include "shell/DispatcherWidget.h"

class TitleGroup : public DispatcherWidget, public PageSized {
public:
    explicit TitleGroup(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);
    QString describe() const;
    void setDescribe(const QString& describe);
    void setPageSize(double W, double H) override;

    PageLabel* titleLabel() const { return m_title; }
    PageLabel* describeLabel() const { return m_describe; }
    QWidget* rule() const { return m_rule; }

private:
    PageLabel* m_title;
    PageLabel* m_describe;
    QWidget* m_rule;
    class QVBoxLayout* m_layout;
};
