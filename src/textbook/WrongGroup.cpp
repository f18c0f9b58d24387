/*
 * Lists the wrong-answer book as rows in a scroller, with a close area above and a practice button
 * below. The rows are rebuilt from the exam engine's list at construction and at each show, so
 * changes made while the panel was hidden appear when it returns. Closing and starting a practice
 * run are both handed to BookControlData.
 */
#include "textbook/WrongGroup.h"

#include "exam/ExamAs.h"
#include "shell/PanelParts.h"
#include "shell/Style.h"
#include "shell/TapTracker.h"
#include "textbook/BookControlData.h"
#include "textbook/TouchScrollArea.h"
#include "textbook/VIPBtn.h"
#include "textbook/WrongListRender.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using PanelParts::textLabel;

WrongGroup::WrongGroup(QWidget* parent) : DispatcherWidget(parent) {
    setObjectName(QStringLiteral("WrongGroup"));
    wrongArray = Exam::ExamAs::getInstance().wrongAc.list();
    m_title = textLabel(this, QStringLiteral("title"), QStringLiteral("错题本"), Style::text);
    m_caption =
        textLabel(this, QStringLiteral("caption"),
                  QStringLiteral("做错的题会收在这里。在错题练习中答对的题，练习结束后会从错题本中移除。"),
                  Style::textMuted);
    m_empty =
        textLabel(this, QStringLiteral("empty"), QStringLiteral("还没有错题，继续加油！"), Style::textMuted);
    m_list = new TouchScrollArea(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_closeArea = PanelParts::closeArea(this, [this] { closeView(); });
    m_start = new VIPBtn(this);
    m_start->setButtonText(QStringLiteral("开始错题练习"));
    m_start->taps()->onTap = [this] { startTapped(); };
    refreshList();
}

void WrongGroup::closeView() {
    BookControlData::getInstance().closeFWrongView();
}

void WrongGroup::startTapped() {
    // With an empty book there is nothing to test.
    if (!wrongArray || wrongArray->isEmpty()) return;
    BookControlData::getInstance().startWrongExamTest();
}

void WrongGroup::refreshList() {
    // The engine may have opened its book again (a new store): follow the one it holds.
    wrongArray = Exam::ExamAs::getInstance().wrongAc.list();
    // The rows are deleted at once, not later, so this must not run from inside an event handler
    // of a row.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const Value& v : wrongArray->items()) {
        auto* row = new WrongListRender(m_list->content());
        row->setData(ExerciseItem(v));
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        m_rows.append(row);
    }
    m_empty->setVisible(m_rows.isEmpty());
    layoutRows();
}

void WrongGroup::showEvent(QShowEvent*) {
    refreshList();
}

// Stacks the rows by their height at the current width: heights 50 and 70 put them at 0 and 50 and
// make the content 120 high. The scroll area does not resize its content, so the scroll range
// depends on the size set here.
void WrongGroup::layoutRows() {
    const int W = m_list->viewport()->width();
    int y = 0;
    for (WrongListRender* row : m_rows) {
        const int h = row->heightFor(W);
        row->setGeometry(0, y, W, h);
        y += h;
    }
    m_list->content()->resize(W, qMax(y, 1));
}

void WrongGroup::resizeEvent(QResizeEvent*) {
    const int W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    const double unit = Style::phoneUnit(W, H);
    const int pad = qRound(0.06 * W);
    int y = PanelParts::placeCloseArea(m_closeArea, W, H);
    m_title->setFont(Style::font(0.06 * unit, true));
    m_title->setGeometry(pad, y, W - 2 * pad, qRound(0.1 * unit));
    y += m_title->height();
    m_caption->setFont(Style::font(0.036 * unit));
    // The wrapped height depends on the font, which therefore has to be set first.
    m_caption->setGeometry(pad, y, W - 2 * pad, m_caption->heightForWidth(W - 2 * pad));
    y += m_caption->height() + pad / 2;
    const int bw = qRound(0.6 * W), bh = qRound(0.12 * unit);
    // The button is placed from the bottom and the list takes what remains above it, down to 0 on
    // a short screen. A width of 400 gives a button 240 wide at x = 80.
    const int by = H - bh - qRound(0.05 * H);
    m_start->setGeometry((W - bw) / 2, by, bw, bh);
    m_list->setGeometry(0, y, W, qMax(0, by - pad / 2 - y));
    m_empty->setFont(Style::font(0.042 * unit));
    m_empty->setGeometry(pad, y + pad, W - 2 * pad, qRound(0.1 * unit));
    // Must follow the list's new geometry, since the rows take their width from its viewport.
    layoutRows();
}

void WrongGroup::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Style::background);
}

void WrongGroup::mousePressEvent(QMouseEvent* e) {
    e->accept(); // the panel covers the home list under it
}
