#pragma once
// The wrong-answer book panel of the home view: the engine's wrong-answer book, one row per
// item in the book's order (newest first), a close cross and the start button of the
// wrong-answer test. The home view keeps it (hidden at first) under the name wrongGroup; a
// tap on its badge shows it. The rows follow the book: they are made again whenever the panel
// shows and after a wrong-answer test.
#include "core/Value.h"
#include "shell/DispatcherWidget.h"
#include "textbook/ScreenChrome.h"

#include <QList>

class QLabel;
class TouchScrollArea;
class VIPBtn;
class WrongListRender;

class WrongGroup : public DispatcherWidget, public ScreenChrome::WrongBook {
public:
    explicit WrongGroup(QWidget* parent = nullptr);

    /// Asks the textbook controller to close the panel (it hides it and shows the badge).
    void closeView() override;
    void refreshList() override;

    /// The engine's wrong-answer book itself (taken when the panel is made).
    ArrayPtr wrongArray;
    QList<WrongListRender*> rows() const { return m_rows; }
    VIPBtn* startButton() const { return m_start; }
    QWidget* closeArea() const { return m_closeArea; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void startTapped();
    void layoutRows();

    QLabel* m_title = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_closeArea = nullptr;
    TouchScrollArea* m_list = nullptr;
    VIPBtn* m_start = nullptr;
    QList<WrongListRender*> m_rows;
};
