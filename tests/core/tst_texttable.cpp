// The UI text table: lookups by section and key and through nested sections, and the safe
// XML parse that refuses documents with a DOCTYPE.
#include "core/TextTable.h"

#include <QTest>

namespace {
// One document holds the cases that the lookup tests rely on: two languages, a repeated cn
// element, sections nested to different depths, line feeds written as references, and both
// spellings of an empty element. Changing a text here means changing the expected value in the
// rows and checks that read it.
const QByteArray kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<language-APP>
  <en>
    <exam><gg>Done</gg></exam>
  </en>
  <cn>
    <feed><a>问题反馈</a><e>提交成功</e></feed>
    <exam><b>确定</b><gg>完成</gg><jj/></exam>
    <exit><one>您确定要退出应用吗？</one><two>不退出</two></exit>
    <game><g>1. 第一&#10;&#10;2. 第二</g></game>
    <tovik>
      <EstimateOne><one>喜欢吗？</one><two>下次</two><three>去评分</three><four>谢谢</four></EstimateOne>
      <EstimateTwo><one>再评</one><four>好的</four></EstimateTwo>
    </tovik>
    <fifth><main><game><tip><eight>记住规则</eight></tip></game></main></fifth>
    <home><h>本课重点动词变位</h><j></j></home>
  </cn>
  <cn><exam><gg>second cn</gg></exam></cn>
</language-APP>
)";
} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without that
// ending then runs once per row. Renaming one of a pair without the other breaks the link.
class TstTextTable : public QObject {
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void sectionKeyMatchesPath();
    void nestedSectionIsATableOfItsOwn();
    void missingLanguageReadsEmpty();
    void parseXmlRefuses_data();
    void parseXmlRefuses();
    void parseXmlAcceptsPlainDocuments();
};

void TstTextTable::lookup_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("feed a") << QStringList{"feed", "a"} << QStringLiteral("问题反馈");
    QTest::newRow("exam gg") << QStringList{"exam", "gg"} << QStringLiteral("完成");
    QTest::newRow("number word key") << QStringList{"exit", "two"} << QStringLiteral("不退出");
    QTest::newRow("tovik EstimateOne one")
        << QStringList{"tovik", "EstimateOne", "one"} << QStringLiteral("喜欢吗？");
    QTest::newRow("tovik EstimateTwo four")
        << QStringList{"tovik", "EstimateTwo", "four"} << QStringLiteral("好的");
    QTest::newRow("fifth main game tip eight")
        << QStringList{"fifth", "main", "game", "tip", "eight"} << QStringLiteral("记住规则");
    QTest::newRow("line feeds as character references")
        << QStringList{"game", "g"} << QStringLiteral("1. 第一\n\n2. 第二");
    // From here on the rows expect no text. QString() compares equal to "", so these rows hold
    // whether the table answers with a null string or an empty one.
    QTest::newRow("empty element") << QStringList{"exam", "jj"} << QString();
    QTest::newRow("empty element with end tag") << QStringList{"home", "j"} << QString();
    QTest::newRow("absent key") << QStringList{"home", "f"} << QString();
    QTest::newRow("absent section") << QStringList{"vip", "r"} << QString();
    QTest::newRow("absent inner section") << QStringList{"tovik", "EstimateThree", "one"} << QString();
    // The gg element has a text but no child x, so the lookup must come back empty and not fall
    // back on the text of the last element it found.
    QTest::newRow("too deep") << QStringList{"exam", "gg", "x"} << QString();
    // EstimateOne has only child elements. Their texts must not be joined or the first one picked.
    QTest::newRow("a section is not a text") << QStringList{"tovik", "EstimateOne"} << QString();
    QTest::newRow("empty path") << QStringList{} << QString();
}

void TstTextTable::lookup() {
    QFETCH(QStringList, path);
    QFETCH(QString, expected);
    // Starts as the opposite of what is expected, so the check below passes only if fromDocument()
    // really wrote the flag.
    bool parsed = false;
    const TextTable t = TextTable::fromDocument(kTable, "cn", &parsed);
    QVERIFY(parsed);
    QVERIFY(!t.isNull());
    QCOMPARE(t.name(), QStringLiteral("cn"));
    QCOMPARE(t.text(path), expected);
}

void TstTextTable::sectionKeyMatchesPath() {
    const TextTable t = TextTable::fromDocument(kTable, "cn");
    QCOMPARE(t.text("exam", "b"), QStringLiteral("确定"));
    QCOMPARE(t.text("feed", "e"), QStringLiteral("提交成功"));
    QCOMPARE(t.text("feed", "zz"), QString());
    // The first element of the language code is the one in use.
    QCOMPARE(t.text("exam", "gg"), QStringLiteral("完成"));
    // The same section and key give "Done" for en and "完成" for cn, so the language code decides
    // which part of the document is read.
    QCOMPARE(TextTable::fromDocument(kTable, "en").text("exam", "gg"), QStringLiteral("Done"));
}

void TstTextTable::nestedSectionIsATableOfItsOwn() {
    TextTable tovik;
    {
        // This table goes out of scope before the section taken from it is read.
        const TextTable t = TextTable::fromDocument(kTable, "cn");
        tovik = t.section("tovik");
    } // the section keeps the document alive
    QCOMPARE(tovik.name(), QStringLiteral("tovik"));
    QCOMPARE(tovik.text("EstimateOne", "three"), QStringLiteral("去评分"));
    const TextTable one = tovik.section("EstimateOne");
    QCOMPARE(one.text(QStringList{"four"}), QStringLiteral("谢谢"));
    // A section that is not there gives a null table that can still be asked for texts and further
    // sections, so a chain of lookups needs no check at each step.
    const TextTable none = tovik.section("nothing");
    QVERIFY(none.isNull());
    QCOMPARE(none.text("a", "b"), QString());
    QVERIFY(none.section("deeper").isNull());
}

void TstTextTable::missingLanguageReadsEmpty() {
    bool parsed = false;
    const TextTable t = TextTable::fromDocument(kTable, "fr", &parsed);
    // The document is well formed and only the language is absent, so the flag stays true while
    // the table is null. A caller can tell this from a document that was refused, where the flag
    // is false.
    QVERIFY(parsed);
    QVERIFY(t.isNull());
    QCOMPARE(t.text("exam", "gg"), QString());
    const TextTable empty;
    QVERIFY(empty.isNull());
    QCOMPARE(empty.text("exam", "gg"), QString());
    QCOMPARE(empty.name(), QString());
}

void TstTextTable::parseXmlRefuses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE language-APP [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>"
        "<language-APP><cn><exam><gg>&xxe;</gg></exam></cn></language-APP>");
    QTest::newRow("internal entity") << QByteArray(
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><r>&b;</r>");
    QTest::newRow("external dtd") << QByteArray("<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/x.dtd\"><r/>");
    // This DOCTYPE declares no entity and names no outside file, yet it is refused too: its
    // presence is enough.
    QTest::newRow("plain doctype") << QByteArray("<!DOCTYPE r><r/>");
    // The check has to cover the whole document, not just the part before the root element.
    QTest::newRow("doctype inside an element") << QByteArray("<r><!DOCTYPE x><a>1</a></r>");
    QTest::newRow("malformed") << QByteArray("<r><a>1</r>");
    QTest::newRow("empty") << QByteArray();
    // A declaration and a comment parse without error, but with no root element there is nothing
    // to read, so this counts as a refusal.
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?><!-- nothing -->");
    QTest::newRow("not xml") << QByteArray("{\"json\": true}");
}

void TstTextTable::parseXmlRefuses() {
    QFETCH(QByteArray, text);
    pugi::xml_document doc;
    // Each text goes through parseXml() directly and then through fromDocument(), so both ways in
    // must refuse it.
    QVERIFY(!parseXml(doc, text));
    bool parsed = true;
    const TextTable t = TextTable::fromDocument(text, "cn", &parsed);
    QVERIFY(!parsed);
    QVERIFY(t.isNull());
}

void TstTextTable::parseXmlAcceptsPlainDocuments() {
    pugi::xml_document doc;
    QVERIFY(parseXml(doc, kTable));
    QCOMPARE(QString::fromUtf8(doc.document_element().name()), QStringLiteral("language-APP"));
    // An entity reference that no DTD defines stays text; nothing is fetched or expanded.
    QVERIFY(parseXml(doc, "<r><a>&amp;&lt;&#x41;</a><b>&xxe;</b></r>"));
    // The predefined entities and numeric references are still decoded: hexadecimal 41 is 65, the
    // letter A.
    QCOMPARE(QString::fromUtf8(doc.child("r").child("a").text().get()), QStringLiteral("&<A"));
    QCOMPARE(QString::fromUtf8(doc.child("r").child("b").text().get()), QStringLiteral("&xxe;"));
}

QTEST_GUILESS_MAIN(TstTextTable)
#include "tst_texttable.moc"
