#include "core/TextTable.h"

bool parseXml(pugi::xml_document& doc, const QByteArray& text) {
    // parse_doctype keeps a DOCTYPE in the tree so that it can be seen and refused below
    // (without it pugixml skips the declaration silently).
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    const pugi::xml_parse_result r =
        doc.load_buffer(text.constData(), size_t(text.size()), options, pugi::encoding_utf8);
    if (!r) return false;
    // pugixml does not expand DOCTYPE declarations; documents with one (anywhere) are not ours.
    if (doc.find_node([](const pugi::xml_node& n) { return n.type() == pugi::node_doctype; })) {
        doc.reset();
        return false;
    }
    return bool(doc.document_element());
}

TextTable TextTable::fromDocument(const QByteArray& documentText, const QString& languageCode, bool* parsed) {
    TextTable t;
    auto doc = std::make_shared<pugi::xml_document>();
    const bool ok = parseXml(*doc, documentText);
    if (parsed) *parsed = ok;
    if (!ok) return t;
    t.m_doc = doc;
    t.m_node = doc->document_element().child(languageCode.toUtf8().constData());
    return t;
}

QString TextTable::text(const QString& section, const QString& key) const {
    return text(QStringList{section, key});
}

QString TextTable::text(const QStringList& path) const {
    pugi::xml_node n = m_node;
    for (const QString& p : path) {
        if (!n) return {};
        n = n.child(p.toUtf8().constData());
    }
    return n ? QString::fromUtf8(n.text().get()) : QString();
}

TextTable TextTable::section(const QString& name) const {
    TextTable t;
    t.m_doc = m_doc;
    if (m_node) t.m_node = m_node.child(name.toUtf8().constData());
    return t;
}

QString TextTable::name() const {
    return m_node ? QString::fromUtf8(m_node.name()) : QString();
}
