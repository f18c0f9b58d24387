#pragma once
// The scrolling column the lesson pages (the lesson page and the grammar page) show their
// elements in: a scroller, its content "uiList" with a column layout, and the elements top to
// bottom. Also what both pages do alike with it: make a page from the controller's request,
// add the rows' elements, size them to the page, and let the widgets go on closing.
#include "core/Config.h"
#include "textbook/LessonPanelRequest.h"

#include <QList>
#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;
class TouchScrollArea;

class PageScroll {
public:
    /// Makes the scroller, named scrollerName, as a child of page.
    void create(QWidget* page, const QString& scrollerName);
    /// Adds elements at the end of the column.
    void append(const QList<QWidget*>& made);
    /// After the last element: the stretch under the elements, and all of them sized to a page
    /// of W x H.
    void finish(double W, double H);
    /// Every page-sized widget of the column sized to a page of W x H.
    void setPageSize(double W, double H) const;
    /// The column's gaps for a page H high, and the content as wide as the scroller less its
    /// bar and at least as high as the scroller shows under its top inset.
    void layout(double H);
    /// Forgets the widgets (the page lets them go).
    void clear();

    /// Hides, unparents and deletes later every direct child of page: a tap on one of them may
    /// be what is closing the page.
    static void dropChildren(QWidget* page);

    /// A page of the request: its type (the entry type when the request names no page type),
    /// rows and slides set, then `more` of its own, sized to the request (the screen when it
    /// gives no size) and built.
    template <class Page>
    static Page* makePage(const LessonPanelRequest& request, QWidget* parent,
                          const std::function<void(Page&)>& more = {}) {
        auto* page = new Page(parent);
        page->uiType = request.uiType.isEmpty() ? request.type : request.uiType;
        page->uiArray = request.uiArray;
        page->msArray = request.msArray.toArray();
        if (more) more(*page);
        const QSize size = request.size.isEmpty()
                               ? QSize(qRound(Config::screenWidth()), qRound(Config::screenHeight()))
                               : request.size;
        page->resize(size);
        page->build();
        return page;
    }

    TouchScrollArea* scroller = nullptr;
    QWidget* list = nullptr;
    QVBoxLayout* column = nullptr;
    QList<QWidget*> elements;
};
