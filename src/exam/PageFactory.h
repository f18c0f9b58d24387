#pragma once
// The page factory of an exam runner: one maker per page kind ("match" serves word pairs
// too). A maker creates its page, sizes it, initialises it with the item and adds it to the
// holder, in the order its page needs, and returns it. The exercise pages register their
// makers; a runner asks for a kind no maker serves gets no page.
#include "core/records/ExerciseItem.h"

#include <QHash>
#include <QSize>
#include <QString>
#include <functional>
#include <type_traits>

class QWidget;

namespace Exam {

class IExamEngine;

class PageFactory {
public:
    using Maker = std::function<QWidget*(QWidget* holder, QSize size, const ExerciseItem& item,
                                         const QString& nextType, IExamEngine& engine)>;
    /// The textbook course's pages.
    static PageFactory& textbook();

    /// A maker of a page that is made as `Page(engine, args..., holder)`, sized, then
    /// initialised by `init(page, item)` or `init(page, item, nextType)`.
    template <class Page, class Init, class... Args> static Maker sizedThenInit(Init init, Args... args) {
        return [init, args...](QWidget* holder, QSize size, const ExerciseItem& item, const QString& nextType,
                               IExamEngine& engine) -> QWidget* {
            auto* page = new Page(engine, args..., holder);
            page->resize(size);
            if constexpr (std::is_invocable_v<Init, Page&, const ExerciseItem&, const QString&>)
                init(*page, item, nextType);
            else
                init(*page, item);
            return page;
        };
    }

    void add(const QString& nextType, Maker maker) { m_makers.insert(nextType, std::move(maker)); }
    void remove(const QString& nextType) { m_makers.remove(nextType); }
    bool serves(const QString& nextType) const { return m_makers.contains(nextType); }
    /// The page widget, or null when no maker serves the kind (or the maker made none).
    QWidget* make(QWidget* holder, QSize size, const ExerciseItem& item, const QString& nextType,
                  IExamEngine& engine) const {
        const auto it = m_makers.constFind(nextType);
        return it == m_makers.constEnd() ? nullptr : (*it)(holder, size, item, nextType, engine);
    }

private:
    QHash<QString, Maker> m_makers;
};

} // namespace Exam
