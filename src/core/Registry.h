#pragma once
// A registry of factories by name: the screens pushed by name, the lesson panels by entry
// type, the chrome pieces of the main screens. The library that holds a product registers its
// factory at start-up; a caller below it makes one by name without linking it.
//
// Rules, the same for every registry:
//  - registering a name again replaces its factory; registering an empty factory removes it;
//  - making a name that has no factory gives null (the caller goes without the product), and
//    a registry made with a note says so on the debug log;
//  - a factory may register or remove names while it runs (it runs from a copy).
#include <QDebug>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

template <class Product, class... Args> class Registry {
public:
    using Factory = std::function<Product*(Args...)>;

    /// `missingNote`: the debug line, before the name, when a name has no factory ("": none).
    explicit Registry(QString missingNote = QString()) : m_missingNote(std::move(missingNote)) {}

    /// Registers (or, with an empty factory, removes) the factory of a name.
    void add(const QString& name, Factory factory) {
        if (factory)
            m_factories.insert(name, std::move(factory));
        else
            m_factories.remove(name);
    }
    void remove(const QString& name) { m_factories.remove(name); }
    bool has(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }
    /// Removes every factory.
    void clear() { m_factories.clear(); }

    /// A new product of that name, or null when no factory is registered for it (or the
    /// factory made none).
    Product* create(const QString& name, Args... args) const {
        const auto it = m_factories.constFind(name);
        if (it == m_factories.constEnd()) {
            if (!m_missingNote.isEmpty()) qDebug().noquote() << m_missingNote << name;
            return nullptr;
        }
        const Factory factory = *it;
        return factory(std::forward<Args>(args)...);
    }

private:
    QString m_missingNote;
    QHash<QString, Factory> m_factories;
};
