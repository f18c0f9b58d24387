#pragma once
// The home list: one tile per section of the home list (HomePageRender), drawn as a card with
// the section's picture and caption and no selection or hover background. A tap on a tile
// opens what its section stands for: the phonetics road (type "0"), the lesson list of a book
// ("1", with the section's entries) or the grammar video screen ("2", with its levels); other
// types open nothing.
#include "core/records/HomeSection.h"
#include "shell/DispatcherWidget.h"

#include <QPixmap>

class NavigatorView;

class HomePageRender : public DispatcherWidget {
public:
    /// A tile in a column, or one as wide as the list (picture beside the caption).
    enum class Shape { Tile, Wide };

    explicit HomePageRender(QWidget* parent = nullptr);
    void setData(const HomeSection& section);
    HomeSection data() const { return m_section; }
    void setShape(Shape shape);
    Shape shape() const { return m_shape; }

    /// Opens what the section stands for (what a tap does).
    void open();
    /// The screen a tap of this section pushes, made for the push, or null when it opens
    /// nothing (or its screen is not part of this build).
    static NavigatorView* screenFor(const HomeSection& section, Value* data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect pictureRect() const;
    HomeSection m_section;
    Shape m_shape = Shape::Tile;
    QString m_pictureFile; // the section's picture, read when first drawn
    QPixmap m_scaled;      // read at the picture rectangle's size and cropped to it
};
