#pragma once
// The card a runner slides in instead of a page: the streak card and the end cards, a
// picture above a text.
#include "exam/CardLooks.h"
#include "shell/BackInterfaces.h"

#include <QWidget>

class QLabel;

namespace Exam {

struct SettingValues;

class CelebrateGroup : public QWidget, public IBackClean {
public:
    /// `rate` gives the run's rate and `breakFail` whether a break-through run failed.
    CelebrateGroup(const SettingValues& settings, unsigned rate, bool breakFail, QWidget* parent = nullptr);

    void setLevel(unsigned streak, unsigned level);
    void setTestLast(const QString& itemType);
    void setExamLast();
    void backClean() override;

    QString picture() const { return m_look.picture; }
    QString text() const { return m_look.text; }
    QLabel* img() const { return m_img; }
    QLabel* showStr() const { return m_showStr; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void showLook(const CardLook& look, double pictureHeight, double pictureWidth = 0);
    void layoutParts();
    const SettingValues& m_settings;
    unsigned m_rate;
    bool m_breakFail;
    CardLook m_look;
    double m_picH = 0, m_picW = 0, m_picShare = 0;
    QLabel* m_img;
    QLabel* m_showStr;
};

} // namespace Exam
