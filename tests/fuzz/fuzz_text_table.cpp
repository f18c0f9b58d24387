// The UI text table ("language.xml"), packaged or kept in the store, and the lookups the
// screens make in it.
// fuzz-seeds: assets/language.xml tests/*/data/*/language.xml tests/*/data/*/*/language.xml
// fuzz-dict: xml.dict
#include "FuzzSupport.h"
#include "core/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool parsed = false;
    const TextTable table = TextTable::fromDocument(Fuzz::bytes(data, size), QStringLiteral("cn"), &parsed);
    if (!parsed && !table.isNull()) Fuzz::fail("a table from a document that did not parse");
    table.text(QStringLiteral("home"), QStringLiteral("h"));
    table.text({QStringLiteral("exam"), QStringLiteral("tip"), QStringLiteral("a")});
    table.text(QStringList{});
    const TextTable home = table.section(QStringLiteral("home"));
    home.name();
    home.text({QStringLiteral("j")});
    return 0;
}
