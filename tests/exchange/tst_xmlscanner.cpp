// The scanner against Qt's XML reader, an independent tool: the same
// elements, attributes and texts, and the same documents refused, but for
// the refusals it makes on purpose.
#include "XmlWalks.h"

#include "exchange/WorkbookLimits.h"

#include <QTest>

namespace {

QByteArray nested(int depth) {
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding, bool mark) {
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

XmlWalk scannerWalk(const QByteArray& bytes) {
    return ::scannerWalk(bytes, WorkbookLimits::kMaxXmlDepth, WorkbookLimits::kMaxXmlItemChars);
}

} // namespace

class TestXmlScanner : public QObject {
    Q_OBJECT

private slots:
    void sameAsQt_data();
    void sameAsQt();
    void refusedOnPurpose_data();
    void refusedOnPurpose();
    void namesOnPurpose_data();
    void namesOnPurpose();
    void itemLength_data();
    void itemLength();
};

void TestXmlScanner::sameAsQt_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");

    const auto row = [](const char* name, const QByteArray& xml, bool accepted) {
        QTest::newRow(name) << xml << accepted;
    };
    row("cells", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>",
        true);
    row("declaration and mark",
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<a/>", true);
    row("declaration, single quotes, lower case", "<?xml version='1.0' encoding='utf-8'?><a/>",
        true);
    row("declaration, version only", "<?xml version=\"1.0\"  ?><a/>", true);
    row("prefixes",
        "<x:a xmlns:x=\"u\" xmlns=\"d\"><x:b x:c=\"1\" d=\"2\"/><b xmlns:x=\"w\" x:c=\"3\"/></x:a>",
        true);
    row("xml prefix needs no declaration", "<a xml:space=\"preserve\"/>", true);
    row("same local name, other namespaces",
        "<a xmlns:p=\"u\" xmlns:q=\"v\" p:b=\"1\" q:b=\"2\" b=\"3\"/>", true);
    row("references in text", "<a>&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#x1F600;&#xD;</a>", true);
    row("CDATA", "<a>x<![CDATA[<&>]]]>y<![CDATA[]]></a>", true);
    row("comments and instructions cut a text", "<a>x<!--c-->y<?p d?>z<!---->w<?q?></a>", true);
    row("line ends in text", "<a>1\r\n2\r3\n4\r</a>", true);
    row("line ends in CDATA", "<a><![CDATA[1\r\n2\r]]></a>", true);
    row("attribute white space", "<a b=\"x\ty\r\nz\r&#9;&#xA;&#xD;\" c='\"&amp;' d=\"'>\"/>", true);
    row("names and text beyond ASCII",
        "<\xc3\xa9 b\xc2\xb7"
        "=\"\xc3\xbc\">\xe4\xb8\xad\xf0\x9f\x98\x80</\xc3\xa9>",
        true);
    row("byte order marks within", "<a b=\"\xef\xbb\xbf\">\xef\xbb\xbf&amp;</a>", true);
    row("after the root", "<a/> <!--c--> <?p x?>\n", true);
    row("white space in tags", "<a\t\r\nb = \"1\" ></a >", true);
    row("empty elements", "<a><b/><b></b></a>", true);
    row("]] and > in text", "<a>]] > ]</a>", true);
    row("deepest allowed", nested(WorkbookLimits::kMaxXmlDepth), true);
    row("UTF-16, little-endian, marked",
        utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"\u00e9\">t</a>",
              QStringConverter::Utf16LE, true),
        true);
    row("UTF-16, big-endian, unmarked", utf16("<a>t</a>", QStringConverter::Utf16BE, false), true);

    row("unclosed", "<a><b></b>", false);
    row("end tag of another", "<a></b>", false);
    row("end tag of another prefix", "<p:a xmlns:p=\"u\"></a>", false);
    row("two roots", "<a/><b/>", false);
    row("text before the root", "x<a/>", false);
    row("text after the root", "<a/>x", false);
    row("nothing", "", false);
    row("declaration only", "<?xml version=\"1.0\"?>", false);
    row("declaration after space", " <?xml version=\"1.0\"?><a/>", false);
    row("declaration inside", "<a><?xml version=\"1.0\"?></a>", false);
    row("instruction named XML", "<a><?XML x?></a>", false);
    row("declaration without version", "<?xml encoding=\"UTF-8\"?><a/>", false);
    row("version 1.1", "<?xml version=\"1.1\"?><a/>", false);
    row("standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", false);
    row("standalone before encoding",
        "<?xml version=\"1.0\" standalone=\"no\" encoding=\"UTF-8\"?><a/>", false);
    row("UTF-16 declared in UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false);
    row("UTF-8 declared in UTF-16",
        utf16("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", QStringConverter::Utf16LE, true),
        false);
    row("stray &", "<a>x & y</a>", false);
    row("unknown entity", "<a>&nbsp;</a>", false);
    row("unended reference", "<a>&amp</a>", false);
    row("empty character reference", "<a>&#;</a>", false);
    row("capital X reference", "<a>&#X41;</a>", false);
    row("reference to NUL", "<a>&#0;</a>", false);
    row("reference to a control", "<a>&#x1;</a>", false);
    row("reference to a surrogate", "<a>&#xD800;</a>", false);
    row("reference to U+FFFE", "<a>&#xFFFE;</a>", false);
    row("reference past Unicode", "<a>&#x110000;</a>", false);
    row("reference overflowing", "<a>&#x100000000041;</a>", false);
    row("control in text", "<a>\x01</a>", false);
    row("U+FFFF in text", "<a>\xef\xbf\xbf</a>", false);
    row("overlong UTF-8", "<a>\xc0\x80</a>", false);
    row("UTF-8 surrogate", "<a>\xed\xa0\x80</a>", false);
    row("lone continuation byte", "<a>\x80</a>", false);
    row("cut sequence", "<a>\xe4\xb8</a>", false);
    row("past U+10FFFF", "<a>\xf4\x90\x80\x80</a>", false);
    row("bad UTF-8 in a name", "<a\xff/>", false);
    row("bad UTF-8 in a value", "<a b=\"\xc3\"/>", false);
    row("< in a value", "<a b=\"<\"/>", false);
    row("& in a value", "<a b=\"&\"/>", false);
    row("control in a value", "<a b=\"\x02\"/>", false);
    row("attribute twice", "<a b=\"1\" b=\"2\"/>", false);
    row("attribute twice by namespace", "<a xmlns:p=\"u\" xmlns:q=\"u\" p:b=\"1\" q:b=\"2\"/>",
        false);
    row("undeclared element prefix", "<p:a/>", false);
    row("undeclared attribute prefix", "<a p:b=\"1\"/>", false);
    row("prefix out of scope", "<a><b xmlns:p=\"u\"/><p:c/></a>", false);
    row("prefix bound to nothing", "<a xmlns:p=\"\"/>", false);
    row("xml prefix bound elsewhere", "<a xmlns:xml=\"u\"/>", false);
    row("xmlns prefix declared", "<a xmlns:xmlns=\"u\"/>", false);
    row("xmlns as element prefix", "<xmlns:a/>", false);
    row("-- in a comment", "<a><!-- a--b --></a>", false);
    row("comment ending --->", "<a><!-- x ---></a>", false);
    row("unclosed comment", "<a><!-- x </a>", false);
    row("]]> in text", "<a>]]></a>", false);
    row("CDATA outside the root", "<![CDATA[x]]><a/>", false);
    row("unclosed CDATA", "<a><![CDATA[x</a>", false);
    row("instruction without target", "<a><? x?></a>", false);
    row("instruction target with a colon", "<a><?p:q?></a>", false);
    row("no space between attributes", "<a b=\"1\"c=\"2\"/>", false);
    row("unquoted value", "<a b=1/>", false);
    row("value without =", "<a b \"1\"/>", false);
    row("unended value", "<a b=\"1/>", false);
    row("name starting with a digit", "<1a/>", false);
    row("name starting with a middle dot",
        "<\xc2\xb7"
        "a/>",
        false);
    row("name with two colons", "<a:b:c xmlns:a=\"u\"/>", false);
    row("name ending with a colon", "<a: xmlns:a=\"u\"/>", false);
    row("space after <", "< a/>", false);
    row("space after </", "<a></ a>", false);
    row("/ without >", "<a/ >", false);
    row("unended tag", "<a b=\"1\"", false);
    row("markup of another kind", "<a><!ELEMENT a></a>", false);
}

// Each row's verdict is Qt's too, so the row shows that both agree on it.
void TestXmlScanner::sameAsQt() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    const XmlWalk expected = qtWalk(xml);
    QCOMPARE(expected.accepted, accepted);
    const XmlWalk walk = scannerWalk(xml);
    QCOMPARE(walk.accepted, accepted);
    if (accepted)
        QCOMPARE(walk.items, expected.items);
}

void TestXmlScanner::refusedOnPurpose_data() {
    QTest::addColumn<QByteArray>("xml");
    // No entity is ever declared, however harmless the declaration.
    QTest::newRow("document type") << QByteArray("<!DOCTYPE a><a/>");
    QTest::newRow("document type after the root") << QByteArray("<a/><!DOCTYPE a>");
    QTest::newRow("past the depth cap") << nested(WorkbookLimits::kMaxXmlDepth + 1);
    // A part in a single-byte code page would be read as if it were UTF-8.
    QTest::newRow("Latin-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
    // Qt's reader passes over control characters in a name.
    QTest::newRow("NUL in a name") << QByteArray("<a b\0\0=\"1\"/>", 12);
    QTest::newRow("control in a name") << QByteArray("<a b\x1f"
                                                     "c=\"1\"/>");
    // Qt's reader checks the names of elements only.
    QTest::newRow("attribute name that is none") << QByteArray("<a b@c=\"1\"/>");
    QTest::newRow("namespace prefix that is no name")
        << QByteArray("<a xmlns:2r=\"u\"/>");
    // Qt's reader holds back a sequence cut short at the end and never reads it.
    QTest::newRow("sequence cut at the end") << QByteArray("<a/> \xe4\xb8");
    QTest::newRow("UTF-16 with a lone surrogate")
        << utf16("<a>", QStringConverter::Utf16LE, true) + QByteArray("\0\xd8", 2) +
               utf16("</a>", QStringConverter::Utf16LE, false);
}

void TestXmlScanner::refusedOnPurpose() {
    QFETCH(QByteArray, xml);
    const XmlWalk qt = qtWalk(xml);
    QVERIFY(qt.accepted || qt.documentType);
    QVERIFY(!scannerWalk(xml).accepted);
}

// Names follow the fifth edition of XML 1.0, where Qt's reader keeps the
// older tables of letters; a spreadsheet writes ASCII names in any case.
void TestXmlScanner::namesOnPurpose_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("name");
    QTest::newRow("ideographic comma") << QByteArray("<\xe3\x80\x81/>") << QStringLiteral("\u3001");
    QTest::newRow("beyond U+FFFF")
        << QByteArray("<\xf0\x90\x80\x80/>") << QStringLiteral("\U00010000");
    QTest::newRow("undertie within") << QByteArray("<a\xe2\x80\xbf/>") << QStringLiteral("a\u203F");
    QTest::newRow("byte order mark") << QByteArray("<\xef\xbb\xbf"
                                                   "a/>")
                                     << QStringLiteral("\uFEFF"
                                                       "a");
}

void TestXmlScanner::namesOnPurpose() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, name);
    QCOMPARE(qtWalk(xml).error, QStringLiteral("Invalid XML name."));
    const XmlWalk walk = scannerWalk(xml);
    QVERIFY(walk.accepted);
    QCOMPARE(walk.items, QStringList({"<" + name, "</" + name}));
}

// Items are counted in characters as written, not in bytes.
void TestXmlScanner::itemLength_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("overlong");
    const int limit = int(WorkbookLimits::kMaxXmlItemChars);
    const auto wrapped = [](const QByteArray& text) { return "<a>" + text + "</a>"; };
    QTest::newRow("text at the limit") << wrapped(QByteArray(limit, 'x')) << false;
    QTest::newRow("text past the limit") << wrapped(QByteArray(limit + 1, 'x')) << true;
    QTest::newRow("two-byte text at the limit")
        << wrapped(QByteArray("\xc3\xa9").repeated(limit)) << false;
    QTest::newRow("two-byte text past the limit")
        << wrapped(QByteArray("\xc3\xa9").repeated(limit + 1)) << true;
    QTest::newRow("four-byte text at the limit")
        << wrapped(QByteArray("\xf0\x9f\x98\x80").repeated(limit / 2)) << false;
    QTest::newRow("four-byte text past the limit")
        << wrapped(QByteArray("\xf0\x9f\x98\x80").repeated(limit / 2 + 1)) << true;
    QTest::newRow("text far past the limit") << wrapped(QByteArray(8 * limit, 'x')) << true;
    QTest::newRow("comment past the limit")
        << wrapped("<!--" + QByteArray(limit, 'x') + "-->") << true;
    QTest::newRow("attribute past the limit")
        << "<a b=\"" + QByteArray(limit, 'x') + "\"/>" << true;
    QTest::newRow("space after the root past the limit")
        << "<a/>" + QByteArray(limit + 1, ' ') << true;
}

void TestXmlScanner::itemLength() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, overlong);
    XmlScanner scanner(xml, WorkbookLimits::kMaxXmlDepth, WorkbookLimits::kMaxXmlItemChars);
    XmlScanner::Token token = scanner.next();
    while (token != XmlScanner::Token::EndDocument && token != XmlScanner::Token::Damaged &&
           token != XmlScanner::Token::Overlong)
        token = scanner.next();
    QCOMPARE(token, overlong ? XmlScanner::Token::Overlong : XmlScanner::Token::EndDocument);
    QVERIFY(qtWalk(xml).accepted);
}

QTEST_GUILESS_MAIN(TestXmlScanner)
#include "tst_xmlscanner.moc"
