/*
 * Checks a workbook reader that turns .xlsx and .xls files into a grid of cell texts, or refuses
 * them with one message that names the file and a reason. Most tests either copy a fixture into
 * the shared temporary directory under a chosen name, or build a package with PackageBuilder and
 * write it there. They then read a fixed number of rows and columns through the read helper, which
 * flattens the cells or the error into rows of strings. A few tests call XlsxSheet::read or
 * XlsxStrings::shared directly on an XmlPart to see what is stored and how much room it holds.
 * Limits from WorkbookLimits (inflation budget, nesting depth, file size, cell length) are each
 * probed just at and just past their edge.
 */
#include "PackageBuilder.h"
#include "exchange/ExchangeError.h"
#include "exchange/WorkbookLimits.h"
#include "exchange/WorkbookReader.h"
#include "exchange/XlsxSheet.h"
#include "exchange/XlsxStrings.h"
#include "exchange/XmlPart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Rows = QList<QStringList>;

// Data-driven Qt Test class: each slot with a _data partner runs once for every row that partner
// adds, reading the columns back with QFETCH.
class tst_workbookreader : public QObject {
    Q_OBJECT
private slots:
    void fixtures_data();
    void fixtures();
    void cellValues_data();
    void cellValues();
    void onlyWantedCellsKept();
    void repeatedPlaces_data();
    void repeatedPlaces();
    void repeatedPlaceStoredOnce();
    void keptTextsHeldAtTheirSize_data();
    void keptTextsHeldAtTheirSize();
    void cellTextCap_data();
    void cellTextCap();
    void inflationBudget_data();
    void inflationBudget();
    void smallFileSmallBuffers();
    void activeSheet_data();
    void activeSheet();
    void datesOnEveryStyle_data();
    void datesOnEveryStyle();
    void badFiles_data();
    void badFiles();
    void nestingDepth_data();
    void nestingDepth();
    void badPackages_data();
    void badPackages();
    void badFileBytes_data();
    void badFileBytes();
    void fileOverLimit();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void refusedXls_data();
    void refusedXls();
    void xlsFixtures_data();
    void xlsFixtures();

private:
    // Reads the top-left `rows` by `columns` area of a workbook as texts, or a one-cell grid
    // holding the refusal message.
    static Rows read(const QString& path, int rows, int columns);
    // Builds the full refusal message expected for a file and reason, with the path in native
    // separators.
    static QString refusal(const QString& path, const QString& reason);
    // Copies a fixture from the fixtures directory into m_dir under `name` and returns the new
    // path.
    QString copyAs(const QString& fixture, const QString& name) const;
    // One temporary directory for the whole run, removed with the test object; tests reuse fixed
    // names in it, so each write replaces an earlier file.
    QTemporaryDir m_dir;
};

// The texts read, or the error's message as the one cell.
Rows tst_workbookreader::read(const QString& path, int rows, int columns) {
    // Needs a value before the try because the result is assigned inside it; the zero-sized grid
    // is never read when the read throws.
    SheetCells cells(0, 0);
    try {
        cells = WorkbookReader::read(path, rows, columns);
    } catch (const ExchangeError& error) {
        // The refusal becomes a single row of one cell, so tests compare success and failure with
        // the same Rows type.
        return {{error.message()}};
    }
    Rows texts;
    // Walks the whole requested area, not just what the sheet held, so cells the sheet never wrote
    // show up as empty strings in the expected rows.
    for (int row = 0; row < rows; ++row) {
        QStringList line;
        for (int column = 0; column < columns; ++column) {
            line.append(cells.valueText(row, column));
            // A cell whose displayed text differs from its value, say value "X", becomes "X (shown
            // differently)", which no expected row holds, so such a cell fails the comparison.
            if (cells.text(row, column) != cells.valueText(row, column))
                line.last() += QStringLiteral(" (shown differently)");
        }
        texts.append(line);
    }
    return texts;
}

// The one error box's text.
QString tst_workbookreader::refusal(const QString& path, const QString& reason) {
    // Must match the reader's message word for word, since tests compare whole strings with it.
    return QStringLiteral("Cannot read the workbook \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString tst_workbookreader::copyAs(const QString& fixture, const QString& name) const {
    const QString path = m_dir.filePath(name);
    // QFile::copy does not overwrite an existing file, so an earlier copy under the same name is
    // removed first.
    QFile::remove(path);
    // The copy's result is not checked; a missing fixture shows up later as a read refusal in the
    // comparison.
    QFile::copy(QStringLiteral(QUILLON_FIXTURES "/") + fixture, path);
    return path;
}

// Reads the same workbook in three formats and under misleading or non-ASCII names, so the format
// must be taken from the bytes, not the extension.
void tst_workbookreader::fixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Rows>("expected");
    // As the hand-made source holds them (make-source.py).
    const Rows values{{"Serial", "Rich text", "0123"},
                      {"42", "3.25", "8613800000000"},
                      {"True", "2015/03/06", "08:05:09"},
                      {"漢字", "中文", "-0.1"},
                      {"2015/03/06 08:05:09", "Serial!", "1234567.891"},
                      {"", "", ""}};
    QTest::newRow("hand-made xlsx") << "workbook-source.xlsx"
                                    << "source.xlsx" << values;
    QTest::newRow("LibreOffice xlsx") << "workbook.xlsx"
                                      << "workbook.xlsx" << values;
    QTest::newRow("LibreOffice xls") << "workbook.xls"
                                     << "workbook.xls" << values;
    QTest::newRow("xlsx bytes under an .xls name") << "workbook.xlsx"
                                                   << "list.xls" << values;
    QTest::newRow("xls bytes under an .xlsx name") << "workbook.xls"
                                                   << "list.xlsx" << values;
    QTest::newRow("Chinese name, xlsx") << "workbook.xlsx"
                                        << "号码表.xlsx" << values;
    QTest::newRow("Chinese name, xls") << "workbook.xls"
                                       << "号码表.xls" << values;
}

void tst_workbookreader::fixtures() {
    QFETCH(QString, fixture);
    QFETCH(QString, name);
    QFETCH(Rows, expected);
    // Six rows by three columns, matching the shape of `values`.
    QCOMPARE(read(copyAs(fixture, name), 6, 3), expected);
}

// Each `cell` fragment is spliced in after `<c r="B2" `, so it starts either with attributes or
// directly with the closing `>` of the start tag.
void tst_workbookreader::cellValues_data() {
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("from1904");
    QTest::addColumn<QString>("expected");
    // An empty `shared` means no shared-strings part is written at all.
    const QByteArray none;
    // A stored "12.0" shows as "12": whole numbers lose their fraction.
    QTest::newRow("whole number") << none << QByteArray("><v>12.0</v>") << false << "12";
    QTest::newRow("negative zero") << none << QByteArray("><v>-0</v>") << false << "0";
    QTest::newRow("fraction") << none << QByteArray("><v>0.1</v>") << false << "0.1";
    // Numbers show at most 15 significant digits: 0.33333333333333331 becomes 0.333333333333333.
    QTest::newRow("15 digits") << none << QByteArray("><v>0.33333333333333331</v>") << false
                               << "0.333333333333333";
    QTest::newRow("large") << none << QByteArray("><v>1E+20</v>") << false << "1e+20";
    QTest::newRow("false") << none << QByteArray("t=\"b\"><v>0</v>") << false << "False";
    QTest::newRow("number type") << none << QByteArray("t=\"n\"><v>7</v>") << false << "7";
    // The type letter is matched exactly, so "S" reads as a number and shows index 0 as "0" even
    // though shared string 0 exists.
    QTest::newRow("any other type reads as a number")
        << QByteArray("<si><t>shared</t></si>") << QByteArray("t=\"S\"><v>0</v>") << false << "0";
    QTest::newRow("inline type with a value")
        << none << QByteArray("t=\"inlineStr\"><v>5</v>") << false << "5";
    // The shared-string index is trimmed, so " 0 " still finds item 0.
    QTest::newRow("shared index among spaces")
        << QByteArray("<si><t>shared</t></si>") << QByteArray("t=\"s\"><v> 0 </v>") << false
        << "shared";
    QTest::newRow("error") << none << QByteArray("t=\"e\"><v>#N/A</v>") << false << "#N/A";
    // The cached value is shown rather than the formula, and the escape _x000D_ decodes to a
    // carriage return.
    QTest::newRow("formula text") << none << QByteArray("t=\"str\"><f>A2</f><v>a_x000D_b</v>")
                                  << false << "a\rb";
    // Rich-text runs are joined in order, and the phonetic run in rPh adds nothing to the text.
    QTest::newRow("inline rich, phonetic left out")
        << none
        << QByteArray("t=\"inlineStr\"><is><r><t>漢</t></r><r><t>字</t></r>"
                      "<rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></is>")
        << false << "漢字";
    // _x0041_ decodes to "A"; _x005F_ stands for an underscore, so "_x005F_x0043_" yields the
    // literal "_x0043_"; "_x00zz_" is not valid hex and stays as written.
    QTest::newRow("escapes, escaped underscore kept")
        << QByteArray("<si><t>_x0041_B_x005F_x0043_ _x00zz_</t></si>")
        << QByteArray("t=\"s\"><v>0</v>") << false << "AB_x0043_ _x00zz_";
    QTest::newRow("second shared string")
        << QByteArray("<si><t>one</t></si><si><r><t>t</t></r><r><t>wo</t></r></si>")
        << QByteArray("t=\"s\"><v>1</v>") << false << "two";
    // An ISO date stored with type "d" shows in the same "yyyy/MM/dd HH:mm:ss" form as serial
    // dates.
    QTest::newRow("stored date") << none << QByteArray("t=\"d\"><v>2015-03-06T08:00:00</v>")
                                 << false << "2015/03/06 08:00:00";
    // In the 1904 system 2015/03/06 is 40607: the 1900 serial 42069 less the 1462 days between the
    // two systems' origins.
    QTest::newRow("1904 date") << none << QByteArray("s=\"1\"><v>40607</v>") << true
                               << "2015/03/06";
    // Serial 60 is the 29 February 1900 that the 1900 system counts, so 59 and 61 fall on the real
    // days either side of it.
    QTest::newRow("before the missing leap day")
        << none << QByteArray("s=\"1\"><v>59</v>") << false << "1900/02/28";
    QTest::newRow("after the missing leap day")
        << none << QByteArray("s=\"1\"><v>61</v>") << false << "1900/03/01";
    // The fraction is within rounding of a whole day, so the value rounds to midnight of
    // 2015/03/07 and shows no time part.
    QTest::newRow("time rounds into the next day")
        << none << QByteArray("s=\"1\"><v>42069.999999999</v>") << false << "2015/03/07";
    // Style 2 uses format 164, "[h]:mm"; half a day shows as 12:00:00.
    QTest::newRow("elapsed hours")
        << none << QByteArray("s=\"2\"><v>0.5</v>") << false << "12:00:00";
    QTest::newRow("custom date") << none << QByteArray("s=\"3\"><v>42069</v>") << false
                                 << "2015/03/06";
    // Format 166 holds the letters of "Day" only inside quotes, and quoted text does not make a
    // format a date.
    QTest::newRow("quoted letters are no date")
        << none << QByteArray("s=\"4\"><v>42069</v>") << false << "42069";
    // Format 167's "[Red]" holds a "d" only inside brackets, which likewise does not make a date.
    QTest::newRow("colour is no date")
        << none << QByteArray("s=\"5\"><v>42069</v>") << false << "42069";
    // Style 6 uses built-in format 49, and the serial stays the plain number.
    QTest::newRow("text format") << none << QByteArray("s=\"6\"><v>42069</v>") << false << "42069";
}

void tst_workbookreader::cellValues() {
    QFETCH(QByteArray, shared);
    QFETCH(QByteArray, cell);
    QFETCH(bool, from1904);
    QFETCH(QString, expected);
    // The xf list is indexed by a cell's s attribute: s=0 is format 0, s=1 built-in format 14, s=2
    // to s=5 the custom formats 164 to 167, s=6 format 49.
    PackageBuilder package;
    package.sheetData("<row r=\"2\"><c r=\"B2\" " + cell + "</c></row>")
        .cellFormats("<numFmt numFmtId=\"164\" formatCode=\"[h]:mm\"/>"
                     "<numFmt numFmtId=\"165\" formatCode=\"yyyy/mm/dd\"/>"
                     "<numFmt numFmtId=\"166\" formatCode=\"&quot;Day &quot;0\"/>"
                     "<numFmt numFmtId=\"167\" formatCode=\"[Red]0.00\"/>",
                     "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                     "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"167\"/>"
                     "<xf numFmtId=\"49\"/>");
    if (!shared.isEmpty())
        package.sharedStrings(shared);
    if (from1904)
        package.from1904();
    const QString path = m_dir.filePath(QStringLiteral("cell.xlsx"));
    QVERIFY(package.write(path));
    // The cell sits at B2, so it must come back at row 1, column 1 of the 3 by 3 grid with every
    // neighbour empty, which also checks the reference was placed where it says.
    QCOMPARE(read(path, 3, 3), Rows({{"", "", ""}, {"", expected, ""}, {"", "", ""}}));
}

void tst_workbookreader::onlyWantedCellsKept() {
    // Cells without a reference follow the one before, rows without one too.
    PackageBuilder package;
    package.sheetData("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c><v>2</v></c>"
                      "<c><v>3</v></c></row>"
                      "<row><c t=\"s\"><v>0</v></c></row>"
                      "<row r=\"9\"><c r=\"C9\"><v>9</v></c><c><v>10</v></c></row>"
                      "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"s\"><v>7</v></c></row>");
    package.sharedStrings("<si><t>shared</t></si>");
    const QString path = m_dir.filePath(QStringLiteral("places.xlsx"));
    QVERIFY(package.write(path));
    // C1's 3, row 9's cells and the cell at XFD1048576 all lie outside the 2 by 2 area; the last
    // names shared index 7 when only one string exists, yet the read still succeeds.
    QCOMPARE(read(path, 2, 2), Rows({{"a", "2"}, {"shared", ""}}));
}

// When several cells name the same place, the last one written stands, even when it is empty and
// even when it comes in a later row.
void tst_workbookreader::repeatedPlaces_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("the last of two stands")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>") << "2";
    QTest::newRow("a last empty cell empties it")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"/></row>") << "";
    QTest::newRow("given again in a later row")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                      "<row r=\"2\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>")
        << "x";
}

void tst_workbookreader::repeatedPlaces() {
    QFETCH(QByteArray, rows);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("repeated.xlsx"));
    QVERIFY(PackageBuilder().sheetData(rows).write(path));
    // Only A1 is read, so the result is the one value that stood last.
    QCOMPARE(read(path, 1, 1), Rows({{expected}}));
}

// A thousand writes to A1 must leave a single stored entry holding the last value, 999, so storage
// does not grow with repeats of one place.
void tst_workbookreader::repeatedPlaceStoredOnce() {
    QByteArray sheet = "<worksheet><sheetData><row r=\"1\">";
    for (int i = 0; i < 1000; ++i)
        sheet += "<c r=\"A1\"><v>" + QByteArray::number(i) + "</v></c>";
    sheet += "</row></sheetData></worksheet>";
    XmlPart xml(sheet, QStringLiteral("sheet"));
    // Uses the same 3001 by 8 area as badFiles.
    const QVector<XlsxSheet::StoredCell> cells = XlsxSheet::read(xml, 3001, 8);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0].value, QStringLiteral("999"));
}

// A sheet may keep a long text for every cell of the list: room set aside to
// grow, or for the escapes as written, would be kept with each.
void tst_workbookreader::keptTextsHeldAtTheirSize_data() {
    // Each row's kept string must have exactly `length` characters and no spare capacity.
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("length");
    const QByteArray text(2600, 'a');
    // 2600 characters in one text node.
    QTest::newRow("one piece") << "<t>" + text + "</t>" << 2600;
    // A comment splits the text into two nodes whose 5200 characters are joined.
    QTest::newRow("cut by a comment") << "<t>" + text + "<!-- -->" + text + "</t>" << 5200;
    QTest::newRow("two runs") << "<r><t>" + text + "</t></r><r><t>" + text + "</t></r>" << 5200;
    // 2600 escapes of seven characters decode to 2600 characters, so room sized by the written
    // form would be seven times too large.
    QTest::newRow("escapes") << "<t>" + QByteArray("_x0041_").repeated(2600) + "</t>" << 2600;
}

void tst_workbookreader::keptTextsHeldAtTheirSize() {
    QFETCH(QByteArray, item);
    QFETCH(int, length);
    XmlPart xml("<sst><si>" + item + "</si></sst>", QStringLiteral("strings"));
    // Passes {0} and takes item 0 of the result.
    const QString kept = XlsxStrings::shared(xml, {0}).value(0);
    QCOMPARE(kept.size(), length);
    // capacity equal to size shows no room was kept beyond the text itself.
    QCOMPARE(kept.capacity(), kept.size());
}

// The limit is 32,767 characters per cell; one more refuses the whole file.
void tst_workbookreader::cellTextCap_data() {
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<int>("length"); // of A1's text, or -1 for a refused file
    const QByteArray capped(32767, 'a');
    const QByteArray over(32768, 'a');
    const QByteArray sharedA1 = "<c r=\"A1\" t=\"s\"><v>0</v></c>";
    const QByteArray none;
    QTest::newRow("shared, 32,767") << "<si><t>" + capped + "</t></si>" << sharedA1 << 32767;
    QTest::newRow("shared, 32,768") << "<si><t>" + over + "</t></si>" << sharedA1 << -1;
    // Far past the cell limit yet below the inflation budget, so the cell-length message is
    // expected, not the size one.
    QTest::newRow("shared, half the inflation budget")
        << "<si><t>" + QByteArray(WorkbookLimits::kMaxInflatedBytes / 2, 'a') + "</t></si>"
        << sharedA1 << -1;
    // Two runs of 16,384 join to 32,768, so the limit applies to the joined text.
    QTest::newRow("shared, two runs of 32,768")
        << "<si><r><t>" + QByteArray(16384, 'a') + "</t></r><r><t>" + QByteArray(16384, 'a') +
               "</t></r></si>"
        << sharedA1 << -1;
    // Only string 0 is used, so string 1's 40,000 characters never reach the limit check and A1
    // reads as "a".
    QTest::newRow("shared, unused, 40,000 not read")
        << "<si><t>a</t></si><si><t>" + QByteArray(40000, 'a') + "</t></si>" << sharedA1 << 1;
    QTest::newRow("inline, 32,767")
        << none << "<c r=\"A1\" t=\"inlineStr\"><is><t>" + capped + "</t></is></c>" << 32767;
    QTest::newRow("inline, 32,768")
        << none << "<c r=\"A1\" t=\"inlineStr\"><is><t>" + over + "</t></is></c>" << -1;
    QTest::newRow("error value, 32,768")
        << none << "<c r=\"A1\" t=\"e\"><v>" + over + "</v></c>" << -1;
    // The limit applies to a number's written digits as well as to text.
    QTest::newRow("number value, 32,768 digits")
        << none << "<c r=\"A1\"><v>" + QByteArray(32768, '1') + "</v></c>" << -1;
    // 5000 escapes of seven characters each stand for one character each.
    QTest::newRow("formula text, 32,767 once decoded")
        << none
        << "<c r=\"A1\" t=\"str\"><v>" + QByteArray("_x0041_").repeated(5000) +
               QByteArray(27767, 'a') + "</v></c>"
        << 32767;
    QTest::newRow("formula text, 32,768")
        << none << "<c r=\"A1\" t=\"str\"><v>" + over + "</v></c>" << -1;
    // B1 lies outside the 1 by 1 area, so its 40,000 digits are never checked.
    QTest::newRow("past the read area, 40,000 not read")
        << none << "<c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>" + QByteArray(40000, '1') + "</v></c>"
        << 1;
}

void tst_workbookreader::cellTextCap() {
    QFETCH(QByteArray, shared);
    QFETCH(QByteArray, cells);
    QFETCH(int, length);
    PackageBuilder package;
    package.sheetData("<row r=\"1\">" + cells + "</row>");
    if (!shared.isEmpty())
        package.sharedStrings(shared);
    const QString path = m_dir.filePath(QStringLiteral("long text.xlsx"));
    QVERIFY(package.write(path));
    const Rows result = read(path, 1, 1);
    // A refused file gives the full cell-length message; otherwise only A1's length is compared.
    if (length < 0)
        QCOMPARE(result[0][0], QStringLiteral("Cannot read the workbook \"%1\": a cell holds more "
                                              "than 32,767 characters")
                                   .arg(QDir::toNativeSeparators(path)));
    else
        QCOMPARE(result[0][0].size(), length);
}

// Each part filled alone stays under the budget, so a refusal shows the budget is shared by the
// parts together.
void tst_workbookreader::inflationBudget_data() {
    QTest::addColumn<bool>("withStyles");
    QTest::addColumn<bool>("refused");
    // Each part 40 % of the budget.
    QTest::newRow("sheet and strings, 80 %") << false << false;
    QTest::newRow("sheet, strings and styles, 120 %") << true << true;
}

void tst_workbookreader::inflationBudget() {
    QFETCH(bool, withStyles);
    QFETCH(bool, refused);
    const QByteArray text(30000, 'a');
    QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>1</v></c>"
        "</row>";
    QByteArray strings = "<si><t>kept</t></si>";
    QByteArray formats;
    // If the budget is the 16 MiB the message names, this is 16777216 * 4 / 10 / 30000 = 223 items
    // of 30,000 characters, about 6.7 MB per part.
    const qint64 items = WorkbookLimits::kMaxInflatedBytes * 4 / 10 / text.size();
    for (int i = 0; i < items; ++i) {
        // Rows from 5000 on lie outside the 1 by 2 area, so their inline texts are parsed and
        // counted toward the budget but never kept.
        const QByteArray row = QByteArray::number(5000 + i);
        rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"inlineStr\"><is><t>" + text +
                "</t></is></c></row>";
        strings += "<si><t>" + text + "</t></si>";
        // Custom format ids start at 164, each with a 30,000-character code, so the styles part
        // alone reaches about 40 % of the budget.
        formats += "<numFmt numFmtId=\"" + QByteArray::number(164 + i) + "\" formatCode=\"" + text +
                   "\"/>";
    }
    PackageBuilder package;
    package.sheetData(rows).sharedStrings(strings);
    if (withStyles)
        package.cellFormats(formats, "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>");
    const QString path = m_dir.filePath(QStringLiteral("budget.xlsx"));
    QVERIFY(package.write(path));
    // A1 is shared string 0, "kept"; B1 only makes the sheet refer to a style.
    const Rows result = read(path, 1, 2);
    QCOMPARE(result[0][0], refused ? QStringLiteral("Cannot read the workbook \"%1\": it is too "
                                                    "large (its parts inflate past 16 MiB)")
                                         .arg(QDir::toNativeSeparators(path))
                                   : QStringLiteral("kept"));
}

// With the address space held to what the process has plus half the inflation
// budget, a read that set aside the budget or the file limit up front would
// fail to allocate.
void tst_workbookreader::smallFileSmallBuffers() {
    // Linux-specific: the process's virtual size comes from /proc/self/status.
    const QString path = copyAs(QStringLiteral("workbook.xlsx"), QStringLiteral("small.xlsx"));
    QFile status(QStringLiteral("/proc/self/status"));
    QVERIFY(status.open(QIODevice::ReadOnly));
    qint64 used = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    QVERIFY(used > 0);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit held = saved;
    // Allows only half the budget beyond what the process already has; allocations past RLIMIT_AS
    // fail, so operator new throws std::bad_alloc.
    held.rlim_cur = rlim_t(used + WorkbookLimits::kMaxInflatedBytes / 2);
    QCOMPARE(setrlimit(RLIMIT_AS, &held), 0);
    bool allocated = true;
    Rows result;
    try {
        result = read(path, 6, 3);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    // The old limit is restored before any check, since a failing QVERIFY returns at once and
    // would leave later tests with the lowered limit.
    setrlimit(RLIMIT_AS, &saved);
    QVERIFY(allocated);
    QCOMPARE(result[0][0], QStringLiteral("Serial"));
}

// activeTab counts sheets from 0; an index with no sheet falls back to the first.
void tst_workbookreader::activeSheet_data() {
    QTest::addColumn<QByteArray>("view");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no view: the first") << QByteArray() << "first";
    QTest::newRow("active second") << QByteArray("<workbookView activeTab=\"1\"/>") << "second";
    QTest::newRow("out of range: the first")
        << QByteArray("<workbookView activeTab=\"7\"/>") << "first";
}

void tst_workbookreader::activeSheet() {
    QFETCH(QByteArray, view);
    QFETCH(QString, expected);
    // Prefixed elements and an absolute target, as some writers make them.
    const QByteArray main = "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // rId1 targets an absolute path from the package root and rId9 a path relative to xl/, so both
    // ways of naming a sheet are resolved.
    PackageBuilder package;
    package
        .part(QStringLiteral("xl/workbook.xml"),
              "<x:workbook " + main +
                  " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                  "relationships\"><x:bookViews>" +
                  view +
                  "</x:bookViews><x:sheets><x:sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>"
                  "<x:sheet name=\"b\" sheetId=\"2\" r:id=\"rId9\"/></x:sheets></x:workbook>")
        .part(QStringLiteral("xl/_rels/workbook.xml.rels"),
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
              "relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
              "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/"
              "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/other.xml\"/>"
              "</Relationships>")
        .sheetData("<row><c t=\"inlineStr\"><is><t>first</t></is></c></row>")
        .part(QStringLiteral("xl/worksheets/other.xml"),
              "<x:worksheet " + main +
                  "><x:sheetData><x:row><x:c t=\"inlineStr\"><x:is><x:t>second</x:t></x:is>"
                  "</x:c></x:row></x:sheetData></x:worksheet>");
    const QString path = m_dir.filePath(QStringLiteral("sheets.xlsx"));
    QVERIFY(package.write(path));
    // Only A1 of the chosen sheet is read.
    QCOMPARE(read(path, 1, 1), Rows({{expected}}));
}

// Known pairs from the spreadsheet's documentation of its two date systems:
// 5 July 2011 is 40729 in the 1900 system and 39267 in the 1904 one, whose
// day 0 is 1 January 1904; 31 December 9999 is the last day of both.
void tst_workbookreader::datesOnEveryStyle_data() {
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("from1904");
    QTest::addColumn<QString>("expected");
    // A cell with no s attribute uses style 0, which here is built-in format 14, so the serial
    // shows as a date.
    QTest::newRow("style 0 without s") << QByteArray("><v>42069</v>") << false << "2015/03/06";
    QTest::newRow("style 0 named") << QByteArray("s=\"0\"><v>42069</v>") << false << "2015/03/06";
    QTest::newRow("style 1") << QByteArray("s=\"1\"><v>42069</v>") << false << "2015/03/06";
    // Style 2 has format 0, so the serial stays a number.
    QTest::newRow("general style") << QByteArray("s=\"2\"><v>42069</v>") << false << "42069";
    QTest::newRow("1900: 40729") << QByteArray("s=\"1\"><v>40729</v>") << false << "2011/07/05";
    QTest::newRow("1904: 39267") << QByteArray("s=\"1\"><v>39267</v>") << true << "2011/07/05";
    QTest::newRow("1900: 1") << QByteArray("s=\"1\"><v>1</v>") << false << "1900/01/01";
    QTest::newRow("1904: 1") << QByteArray("s=\"1\"><v>1</v>") << true << "1904/01/02";
    // In the 1900 system serial 0 has no day and shows as a bare time; in 1904, 0 is the origin
    // day.
    QTest::newRow("1900: 0 is a time") << QByteArray("s=\"1\"><v>0</v>") << false << "00:00:00";
    QTest::newRow("1904: 0") << QByteArray("s=\"1\"><v>0</v>") << true << "1904/01/01";
    QTest::newRow("1904: 0.5") << QByteArray("s=\"1\"><v>0.5</v>") << true << "1904/01/01 12:00:00";
    QTest::newRow("1900: last day")
        << QByteArray("s=\"1\"><v>2958465</v>") << false << "9999/12/31";
    QTest::newRow("1904: last day") << QByteArray("s=\"1\"><v>2957003</v>") << true << "9999/12/31";
    // 0.99998843 of a day is 0.99998843 * 86400 = 86399.0 seconds, so 23:59:59.
    QTest::newRow("1900: last second")
        << QByteArray("s=\"1\"><v>2958465.99998843</v>") << false << "9999/12/31 23:59:59";
    QTest::newRow("1904: last second")
        << QByteArray("s=\"1\"><v>2957003.99998843</v>") << true << "9999/12/31 23:59:59";
    // 0.999999 of a day is 86399.91 seconds, which rounds to the next day, past 9999/12/31, so the
    // number is shown as written.
    QTest::newRow("1900: rounds past the last day")
        << QByteArray("s=\"1\"><v>2958465.999999</v>") << false << "2958465.999999";
    QTest::newRow("1904: rounds past the last day")
        << QByteArray("s=\"1\"><v>2957003.999999</v>") << true << "2957003.999999";
    QTest::newRow("1900: the day after")
        << QByteArray("s=\"1\"><v>2958466</v>") << false << "2958466";
    QTest::newRow("1904: the day after")
        << QByteArray("s=\"1\"><v>2957004</v>") << true << "2957004";
    // Serial 2958465 is past the 1904 system's last day, 2957003, so it stays a number.
    QTest::newRow("1904: the 1900 system's last day")
        << QByteArray("s=\"1\"><v>2958465</v>") << true << "2958465";
}

void tst_workbookreader::datesOnEveryStyle() {
    QFETCH(QByteArray, cell);
    QFETCH(bool, from1904);
    QFETCH(QString, expected);
    PackageBuilder package;
    package.sheetData("<row r=\"1\"><c r=\"A1\" " + cell + "</c></row>")
        .cellFormats({}, "<xf numFmtId=\"14\"/><xf numFmtId=\"14\"/><xf numFmtId=\"0\"/>");
    if (from1904)
        package.from1904();
    const QString path = m_dir.filePath(QStringLiteral("dates.xlsx"));
    QVERIFY(package.write(path));
    QCOMPARE(read(path, 1, 1), Rows({{expected}}));
}

// Each sheet replaces the worksheet part whole; all but the last are refused as damaged, the last
// with the size message.
void tst_workbookreader::badFiles_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("reason");
    // Entity declarations are refused as damaged rather than expanded; &c; would stand for a
    // thousand characters.
    QTest::newRow("document type")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&c;</t></is></c>"
                      "</row></sheetData></worksheet>")
        << "it is damaged";
    QTest::newRow("malformed XML")
        << QByteArray("<worksheet><sheetData><row></sheetData>") << "it is damaged";
    QTest::newRow("column past XFD")
        << QByteArray("<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c></row>"
                      "</sheetData></worksheet>")
        << "it is damaged";
    QTest::newRow("row past 1048576")
        << QByteArray("<worksheet><sheetData><row><c r=\"A1048577\"><v>1</v></c></row>"
                      "</sheetData></worksheet>")
        << "it is damaged";
    // The row number overflows any integer type and is refused, not wrapped.
    QTest::newRow("huge row number")
        << QByteArray("<worksheet><sheetData><row r=\"99999999999999999999\"><c><v>1</v></c>"
                      "</row></sheetData></worksheet>")
        << "it is damaged";
    // XFD1 is the last column, so the next cell without a reference would fall at XFE1, past the
    // edge.
    QTest::newRow("unreferenced cell past XFD")
        << QByteArray("<worksheet><sheetData><row><c r=\"XFD1\"/><c><v>1</v></c></row>"
                      "</sheetData></worksheet>")
        << "it is damaged";
    QTest::newRow("malformed reference")
        << QByteArray("<worksheet><sheetData><row><c r=\"1A\"><v>1</v></c></row>"
                      "</sheetData></worksheet>")
        << "it is damaged";
    // A comma is not accepted as a decimal separator.
    QTest::newRow("malformed number")
        << QByteArray("<worksheet><sheetData><row><c><v>1,5</v></c></row>"
                      "</sheetData></worksheet>")
        << "it is damaged";
    // A 400,000-character comment is refused as damaged although the sheet holds no cells.
    QTest::newRow("comment of 400,000 characters")
        << "<worksheet><!--" + QByteArray(400000, 'a') + "--><sheetData/></worksheet>"
        << "it is damaged";
    // One part a mebibyte of spaces past the budget is enough for the size refusal.
    QTest::newRow("part inflating past the budget")
        << QByteArray("<worksheet>") +
               QByteArray(WorkbookLimits::kMaxInflatedBytes + WorkbookLimits::kMebibyte, ' ') +
               QByteArray("</worksheet>")
        << "it is too large (its parts inflate past 16 MiB)";
}

void tst_workbookreader::badFiles() {
    QFETCH(QByteArray, sheet);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(QStringLiteral("bad.xlsx"));
    QVERIFY(PackageBuilder().part(QStringLiteral("xl/worksheets/sheet1.xml"), sheet).write(path));
    // A refusal must leave exactly one row of one cell holding the full message.
    QCOMPARE(read(path, 3001, 8), Rows({{refusal(path, reason)}}));
}

// Elements nested that deep inside `outer` open ones, to a depth of `depth`
// in all.
static QByteArray nested(int outer, int depth) {
    // For example nested(2, 5) gives "<x><x><x></x></x></x>": three levels under two already open,
    // five in all.
    const int levels = depth - outer;
    return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
}

void tst_workbookreader::nestingDepth_data() {
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("readable");
    // Depth counts the part's root element as 1, so a part nested exactly to the cap reads and one
    // level more is refused.
    const int cap = WorkbookLimits::kMaxXmlDepth;
    for (const char* part : {"sheet", "shared strings", "styles", "workbook", "relationships"}) {
        QTest::addRow("%s at the cap", part) << part << cap << true;
        QTest::addRow("%s past the cap", part) << part << cap + 1 << false;
    }
    // 7 MB as XML, 30 KB as a file.
    QTest::newRow("sheet a million deep") << "sheet" << 1'000'000 << false;
}

void tst_workbookreader::nestingDepth() {
    QFETCH(QString, part);
    QFETCH(int, depth);
    QFETCH(bool, readable);
    const auto deep = [&](const char* name, int outer) {
        // Returns the deep nesting only for the part under test, so each row makes one part deep
        // and leaves the others flat.
        return part == QLatin1String(name) ? nested(outer, depth) : QByteArray();
    };
    PackageBuilder package;
    package
        .sheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>42069</v>"
                   "</c></row>" +
                   deep("sheet", 2))
        .sharedStrings("<si><t>a</t></si>" + deep("shared strings", 1))
        .cellFormats(deep("styles", 2), "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>");
    // The workbook and package relationship parts are replaced only when they are the part under
    // test.
    if (part == QLatin1String("workbook"))
        package.part(QStringLiteral("xl/workbook.xml"),
                     "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships\"><sheets><sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/>"
                     "</sheets>" +
                         deep("workbook", 1) + "</workbook>");
    if (part == QLatin1String("relationships"))
        package.part(QStringLiteral("_rels/.rels"),
                     "<Relationships><Relationship Id=\"rId1\" Type=\"http://"
                     "schemas.openxmlformats.org/officeDocument/2006/relationships/"
                     "officeDocument\" Target=\"xl/workbook.xml\"/>" +
                         deep("relationships", 1) + "</Relationships>");
    const QString path = m_dir.filePath(QStringLiteral("deep.xlsx"));
    QVERIFY(package.write(path));
    // A readable file gives "a" and 42069 shown as a date; any refusal must be "damaged", not the
    // size message.
    QCOMPARE(read(path, 1, 2), readable ? Rows({{"a", "2015/03/06"}})
                                        : Rows({{refusal(path, QStringLiteral("it is damaged"))}}));
}

// Each shape spoils one piece of an otherwise readable package.
void tst_workbookreader::badPackages_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason");
    QTest::newRow("parts under a password") << "password"
                                            << "it is protected by a password";
    QTest::newRow("zip without a workbook") << "no workbook"
                                            << "it is not a workbook";
    QTest::newRow("sheet part missing") << "no sheet part"
                                        << "it is damaged";
    QTest::newRow("workbook without sheets") << "no sheets"
                                             << "it is damaged";
}

void tst_workbookreader::badPackages() {
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    PackageBuilder package;
    package.sheetData("<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>");
    // Only one change is made per row, over the otherwise good package built above.
    if (shape == QLatin1String("password"))
        package.password("secret");
    else if (shape == QLatin1String("no workbook"))
        package.part(QStringLiteral("_rels/.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\"/>");
    else if (shape == QLatin1String("no sheet part"))
        package.part(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\"><Relationship Id=\"rId1\" Type=\"http://"
                     "schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                     "Target=\"worksheets/gone.xml\"/></Relationships>");
    else
        package.part(QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>");
    const QString path = m_dir.filePath(QStringLiteral("bad package.xlsx"));
    QVERIFY(package.write(path));
    QCOMPARE(read(path, 3, 3), Rows({{refusal(path, reason)}}));
}

void tst_workbookreader::badFileBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The real fixture is read here so a truncated copy can be made from its first half.
    QFile fixture(QStringLiteral(QUILLON_FIXTURES "/workbook.xlsx"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray workbook = fixture.readAll();
    QTest::newRow("not a workbook")
        << QByteArray("Serial,Authorized number\r\n") << "it is not a workbook";
    // An empty file has no format signature and is called no workbook rather than damaged.
    QTest::newRow("empty file") << QByteArray() << "it is not a workbook";
    QTest::newRow("truncated zip") << workbook.left(workbook.size() / 2) << "it is damaged";
    // The zip signature alone is not enough; what follows must be a valid zip.
    QTest::newRow("zip header, then junk")
        << QByteArray("PK\x03\x04junkjunkjunk") << "it is damaged";
    // Likewise a compound-file signature followed by junk is damaged, not "not a workbook".
    QTest::newRow("compound file header, then junk")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1junk") << "it is damaged";
    // The BOF records of the worksheet files before BIFF5, which stand alone.
    const QString older = QStringLiteral("it is an older Excel format: save it as .xlsx");
    QTest::newRow("BIFF2 worksheet") << QByteArray("\x09\x00\x04\x00\x02\x00\x10\x00", 8) << older;
    QTest::newRow("BIFF3 worksheet")
        << QByteArray("\x09\x02\x06\x00\x00\x00\x10\x00\x00\x00", 10) << older;
    QTest::newRow("BIFF4 worksheet")
        << QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00", 10) << older;
}

void tst_workbookreader::badFileBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Every row uses an .xls name, so the reason must come from the bytes alone.
    const QString path = m_dir.filePath(QStringLiteral("bad bytes.xls"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    try {
        // Must throw; returning at all is a failure.
        WorkbookReader::read(path, 23, 3);
        QFAIL("read a bad workbook");
    } catch (const ExchangeError& error) {
        // Checks only that the message contains the path and the reason, printing the whole
        // message if not.
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void tst_workbookreader::fileOverLimit() {
    const QString path = copyAs(QStringLiteral("workbook.xlsx"), QStringLiteral("large.xlsx"));
    QFile file(path);
    // resize pads the copied workbook with zero bytes to one past the limit, so the refusal must
    // come from the size before any content is looked at.
    QVERIFY(file.resize(WorkbookLimits::kMaxFileBytes + 1));
    const Rows result = read(path, 23, 3);
    // Removed before the checks, so a failed comparison does not leave the large file behind.
    QVERIFY(file.remove());
    QCOMPARE(result.size(), 1);
    // The whole message is a single cell: size refusal, not damage.
    QCOMPARE(result[0][0], refusal(path, QStringLiteral("it is too large (more than 64 MiB)")));
}

// A pipe picked in the dialog would wait for a writer, a device give bytes
// without end; a link to a workbook is read.
void tst_workbookreader::onlyRegularFiles_data() {
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason");
    // A FIFO, a character device and a link to a FIFO are each refused; a link to a real workbook
    // is followed and read.
    QTest::newRow("pipe") << "pipe"
                          << "it is not a regular file";
    QTest::newRow("device") << "device"
                            << "it is not a regular file";
    QTest::newRow("link to a pipe") << "link to a pipe"
                                    << "it is not a regular file";
    QTest::newRow("link to a workbook") << "link to a workbook" << QString();
}

void tst_workbookreader::onlyRegularFiles() {
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    // Its own directory per row, so the FIFO and link names are free each time.
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.xlsx"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.xlsx"));
    // /dev/zero stands for a device that yields bytes without end.
    QString path = shape == QLatin1String("device") ? QStringLiteral("/dev/zero") : pipe;
    if (shape == QLatin1String("link to a pipe")) {
        QVERIFY(QFile::link(pipe, link));
        path = link;
    } else if (shape == QLatin1String("link to a workbook")) {
        QVERIFY(QFile::link(copyAs(QStringLiteral("workbook.xlsx"), QStringLiteral("linked.xlsx")),
                            link));
        path = link;
    }
    // A read that waits for a writer ends the test rather than holding it.
    alarm(30);
    const Rows result = read(path, 1, 1);
    alarm(0);
    // An empty reason means the linked workbook reads and A1 is "Serial".
    QCOMPARE(result, Rows({{reason.isEmpty() ? QStringLiteral("Serial") : refusal(path, reason)}}));
}

// Compound files the .xls reader refuses (make-xls-variants.py). The damaged
// one holds a record of the wrong size among the active sheet's cells, where
// LibreOffice reads on and loses the cell without a word.
void tst_workbookreader::refusedXls_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one byte changed among the cells") << "workbook-damaged.xls"
                                                      << "it is damaged";
    QTest::newRow("password-protected xls") << "workbook-password.xls"
                                            << "it is protected by a password";
    QTest::newRow("encrypted xlsx") << "encrypted.xlsx"
                                    << "it is protected by a password";
    QTest::newRow("compound file without a workbook") << "document.doc"
                                                      << "it is not a workbook";
}

void tst_workbookreader::refusedXls() {
    QFETCH(QString, fixture);
    QFETCH(QString, reason);
    // The copy gets a non-ASCII prefix and a space in its name, which must appear unchanged in the
    // message.
    const QString path = copyAs(fixture, QStringLiteral(u"坏的 ") + fixture);
    const Rows result = read(path, 3001, 8);
    QCOMPARE(result.size(), 1);
    // Only the refusal is expected: one row holding the whole message.
    QCOMPARE(result[0][0], QStringLiteral("Cannot read the workbook \"%1\": %2").arg(path, reason));
}

// The .xls fixtures LibreOffice made (make-fixtures.sh), each cell as
// LibreOffice shows it (read-with-libreoffice.sh), but where the .xlsx side
// reads the same value otherwise: a flag is "True" or "False", a date
// "yyyy/MM/dd" whatever its format, and serial 59 is 1900/02/28, the day
// before the 29 February 1900 that the 1900 date system counts.
void tst_workbookreader::xlsFixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expected");
    // Each row is named after its fixture and cell, such as "xls-dates A1".
    const auto row = [](const char* fixture, const char* cell, const QString& expected) {
        QTest::addRow("%s %s", fixture, cell) << QString::fromLatin1(fixture) << cell << expected;
    };
    row("xls-formulas", "A1", "Serial");
    row("xls-formulas", "B1", "2");
    row("xls-formulas", "C1", "0.25");
    row("xls-formulas", "D1", "True");  // LibreOffice: 1
    row("xls-formulas", "E1", "False"); // LibreOffice: 0
    row("xls-formulas", "A2", "#DIV/0!");
    row("xls-formulas", "B2", "#N/A");
    row("xls-formulas", "C2", "#VALUE!");
    row("xls-formulas", "D2", "2015/03/06");
    row("xls-formulas", "E2", "2015/03/06 08:05:09");
    row("xls-formulas", "A3", "");
    // "0123456789" nine hundred times plus "end": 9003 characters in one cell.
    row("xls-formulas", "B3", QStringLiteral("0123456789").repeated(900) + "end");
    row("xls-formulas", "C3", "-0.3");
    row("xls-formulas", "D3", "08:05:09");
    row("xls-formulas", "E3", "yes");
    row("xls-dates", "A1", "1900/02/28"); // LibreOffice: 1900/02/27
    row("xls-dates", "B1", "1900/03/01");
    row("xls-dates", "C1", "2015/03/06 08:05:09");
    row("xls-dates", "A2", "2100/02/28");
    row("xls-dates", "B2", "2100/03/01");
    row("xls-dates", "C2", "9999/12/31");
    row("xls-dates", "A3", "12:00:00");
    row("xls-dates", "B3", "2015/03/06");
    // A serial whose format is not a date stays a number.
    row("xls-dates", "C3", "42069");
    row("xls-dates1904", "A1", "1904/01/01");
    row("xls-dates1904", "B1", "1904/01/02");
    row("xls-dates1904", "C1", "2015/03/06 08:05:09");
    row("xls-dates1904", "A2", "2100/02/28");
    row("xls-dates1904", "B2", "2100/03/01");
    row("xls-dates1904", "C2", "9999/12/31");
    row("xls-long-strings", "A1", QStringLiteral("0123456789").repeated(900) + "end");
    // Two characters 2500 times plus one: 5001 non-ASCII characters.
    row("xls-long-strings", "A2", QStringLiteral(u"漢字").repeated(2500) + QStringLiteral(u"終"));
    // Checks that reading carries on correctly after the long strings.
    row("xls-long-strings", "A3", "after");
    row("xls-long-strings", "A4", QStringLiteral(u"Grüße, café"));
    row("xls-biff5", "A1", QStringLiteral(u"Привет"));
    row("xls-biff5", "B1", QStringLiteral(u"Ёлка €5"));
    row("xls-biff5", "C1", "Serial");
    row("xls-biff5", "A2", "42.5");
    row("xls-biff5", "B2", "2015/03/06"); // LibreOffice: 3/6/2015
    row("xls-biff5", "C2", QStringLiteral(u"Итог"));
}

void tst_workbookreader::xlsFixtures() {
    QFETCH(QString, fixture);
    QFETCH(QString, cell);
    QFETCH(QString, expected);
    // Handles single-letter columns only: "D2" gives column 3 and row 1.
    const int column = cell[0].unicode() - 'A';
    const int row = cell.mid(1).toInt() - 1;
    // Reads a 4 by 5 area, A1 to E4, enough for every cell named above; each row copies and reads
    // its fixture afresh.
    const Rows texts = read(copyAs(fixture + ".xls", fixture + ".xls"), 4, 5);
    // value() returns an empty string outside the grid, so a short result fails the comparison
    // rather than crashing.
    QCOMPARE(texts.value(row).value(column), expected);
}

// Runs the slots with a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(tst_workbookreader)
#include "tst_workbookreader.moc"
