#pragma once
// The lesson row of a book's lesson list: an icon row with the entry's title, its icon and a
// decorator picture at its end for the seen star. A row given an entry without an icon picks
// one by the entry's kind and writes it into the entry (the stored record), so the choice is
// kept with the home list. A tap anywhere on the row goes to the textbook controller.
#include "core/records/LessonEntry.h"
#include "shell/DispatcherWidget.h"
#include "shell/PictureBox.h"

#include <optional>

class QLabel;
class TapTracker;

class CustomIconItemRenderer : public DispatcherWidget {
public:
    explicit CustomIconItemRenderer(QWidget* parent = nullptr);

    /// Shows an entry: picks and stores its icon when it has none, shows the star when seen.
    void setData(const LessonEntry& entry);
    LessonEntry data() const { return m_entry; }

    /// The icon an entry without one gets, by its `webType`, then by its video references.
    static QString iconFor(const LessonEntry& entry);

    /// Explicit size of the decorator picture (unset: the picture's own size). Applied at once
    /// to a decorator that exists, and to one created later.
    std::optional<double> decoratorWidth() const { return m_decoratorWidth; }
    std::optional<double> decoratorHeight() const { return m_decoratorHeight; }
    void setDecoratorWidth(double w);
    void setDecoratorHeight(double h);

    /// Marks the entry seen and shows the star; nothing when it is seen already. The store is
    /// not saved here.
    void setHasSee();
    /// Shows the entry's `img` when the icon shows no picture yet.
    void addIco();
    /// The decorator picture (null until the row has one).
    PictureBox* getDecorator() const { return m_decorator; }
    PictureBox* icon() const { return m_icon; }
    QLabel* label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDecoratorSource(const QString& path);
    void layoutParts();

    LessonEntry m_entry;
    PictureBox* m_icon;
    QLabel* m_label;
    PictureBox* m_decorator = nullptr;
    std::optional<double> m_decoratorWidth;
    std::optional<double> m_decoratorHeight;
    TapTracker* m_tap;
};
