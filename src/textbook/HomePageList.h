#pragma once
// The home list: one tile (HomePageRender) per section of the home list, under a welcome
// banner and over a footer.
#include "core/Value.h"
#include "textbook/TouchScrollArea.h"

#include <QList>
#include <QPointer>

class HomePageRender;
class QLabel;

/// The home list with its tile arrangement: a welcome banner, the tiles in two columns (the
/// first one as wide as the list when their number is odd) and a footer.
class HomePageList : public TouchScrollArea {
public:
    explicit HomePageList(QWidget* parent = nullptr);
    /// Shows one tile per section (the stored records themselves); null shows none.
    void setSections(const ArrayPtr& sections);
    ArrayPtr sections() const { return m_sections; }
    QList<HomePageRender*> renders() const { return m_renders; }
    /// A widget shown under the tiles (owned by the list from now on).
    void setFooter(QWidget* footer);
    QWidget* banner() const { return m_banner; }
    /// Lays the content out for the viewport's width.
    void layoutContent();
    /// Room kept free under the content, so that a floating button does not cover its end.
    void setBottomSpace(int pixels) { m_bottomSpace = pixels; }
    int bottomSpace() const { return m_bottomSpace; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ArrayPtr m_sections;
    QWidget* m_banner;
    QLabel* m_hello;
    QLabel* m_helloSub;
    QPointer<QWidget> m_footer;
    QList<HomePageRender*> m_renders;
    int m_bottomSpace = 0;
};
