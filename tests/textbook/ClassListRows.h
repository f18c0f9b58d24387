#pragma once
// The rows of a lesson list under test, reached as the learner reaches them.
#include "shell/PictureBox.h"
#include "textbook/ClassListView.h"
#include "textbook/CustomIconItemRenderer.h"
#include "textbook/TouchScrollArea.h"

#include <QtTest>

struct ClassListRows {
    ClassListView* list = nullptr;

    CustomIconItemRenderer* row(int i) const { return list->rows().at(i); }
    /// A tap on the row, as the learner makes it.
    void tap(int i) const {
        list->list->ensureWidgetVisible(row(i));
        QTest::mouseClick(row(i), Qt::LeftButton, {}, row(i)->rect().center());
    }
    /// The row shows the full star: its lesson was seen.
    bool starred(int i) const {
        return row(i)->getDecorator() &&
               row(i)->getDecorator()->source() == QLatin1String("Picture/starFull.png");
    }
};
