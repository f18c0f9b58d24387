#pragma once
// The UI text table: one language section of "language.xml" (root `language-APP`, one child
// per language code, one element per section, one element per key). A text is read by
// section and key, or by a path through nested sections; an absent entry reads as "".
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>

class TextTable {
public:
    TextTable() = default;
    /// Parses a whole table document and takes its first element named languageCode.
    static TextTable fromDocument(const QByteArray& documentText, const QString& languageCode,
                                  bool* parsed = nullptr);

    bool isNull() const { return !m_node; }
    QString text(const QString& section, const QString& key) const;
    QString text(const QStringList& path) const;
    /// A nested section as a table of its own (shares the document).
    TextTable section(const QString& name) const;
    QString name() const;

private:
    std::shared_ptr<pugi::xml_document> m_doc;
    pugi::xml_node m_node;
};

/// Parses outside XML safely: pugixml never loads DTDs or external entities; this also
/// refuses documents that carry a DOCTYPE at all.
bool parseXml(pugi::xml_document& doc, const QByteArray& text);
