#include "SheetWriter.h"

#include "ExchangeError.h"
#include "ScratchFile.h"
#include "XlsxPackage.h"
#include "XlsxStrings.h"
#include "device/StringGridModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace {

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw ExchangeError(QStringLiteral("Cannot save the workbook \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

QString systemReason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

QString writeFailure(int systemError) {
    return systemError != 0 ? systemReason(systemError)
                            : QStringLiteral("the file could not be written completely");
}

// Filling the sheet in memory fails only on what the format cannot hold.
void check(lxw_error error, const QString& path) {
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        fail(path, QStringLiteral("a cell holds more than 32,767 characters"));
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED)
        fail(path, systemReason(ENOMEM));
    if (error != LXW_NO_ERROR)
        fail(path, writeFailure(0));
}

// A part the library wrote into a file that stopped taking bytes lacks the
// end of its root element; every part it writes is XML.
bool endsWhole(const QByteArray& xml) {
    qsizetype at = xml.indexOf('<');
    while (at >= 0 && at + 1 < xml.size() && (xml[at + 1] == '?' || xml[at + 1] == '!'))
        at = xml.indexOf('<', at + 1);
    if (at < 0)
        return false;
    qsizetype end = at + 1;
    while (end < xml.size() && !std::strchr(" \t\r\n/>", xml[end]))
        ++end;
    const QByteArray root = xml.mid(at + 1, end - at - 1);
    const QByteArray tail = xml.trimmed();
    return !root.isEmpty() && (tail.endsWith("</" + root + '>') ||
                               (tail.endsWith("/>") && xml.indexOf('<', end) < 0));
}

} // namespace

SheetWriter::SheetWriter(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_cells(rows, QStringList(columns, QString())),
      m_widths(columns, -1.0) {}

void SheetWriter::setText(int row, int column, const QString& text) {
    m_cells[row][column] = text;
}

void SheetWriter::setRowTexts(int row, const StringGridModel& grid) {
    for (int c = 0; c < grid.columns(); ++c)
        setText(row, c, grid.cell(c, row));
}

void SheetWriter::setTextFormat() {
    m_textFormat = true;
}

void SheetWriter::setColumnWidth(int column, double width) {
    m_widths[column] = width;
}

QString SheetWriter::finalName(const QString& chosen) {
    if (QFileInfo(chosen).fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QStringLiteral(".xlsx");
}

void SheetWriter::save(const QString& path) const {
    // The workbook and the library's own scratch files are built on the
    // target's disk, which has the room, never in the temp folder.
    ScratchFile scratch(path);
    if (!scratch.create())
        fail(path, scratch.errorString());
    const int systemError = writeWorkbook(scratch, path);
    // The library never checks the writes of its part files, so a full disk
    // can truncate a part of a workbook that closes without an error: the
    // workbook is read back before it takes the old file's place.
    if (!readsBack(scratch.fileName()))
        fail(path, writeFailure(systemError));
    if (!scratch.replaceTarget())
        fail(path, scratch.errorString());
}

bool SheetWriter::readsBack(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        const XlsxPackage package(file.readAll());
        const QStringList names = package.partNames();
        return names.contains(QStringLiteral("xl/worksheets/sheet1.xml")) &&
               std::all_of(names.begin(), names.end(), [&package](const QString& name) {
                   return endsWhole(package.part(name));
               });
    } catch (const ExchangeError&) {
        return false;
    }
}

int SheetWriter::writeWorkbook(const ScratchFile& scratch, const QString& path) const {
    const QByteArray name = QFile::encodeName(scratch.fileName());
    QByteArray folder = QFile::encodeName(scratch.folder());
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    lxw_workbook* raw = workbook_new_opt(name.constData(), &options);
    if (!raw)
        fail(path, systemReason(ENOMEM));
    WorkbookHandle workbook(raw);
    lxw_worksheet* sheet = workbook_add_worksheet(raw, nullptr);
    lxw_format* format = nullptr;
    if (m_textFormat) {
        format = workbook_add_format(raw);
        format_set_num_format(format, "@");
    }
    for (int column = 0; column < m_columns; ++column) {
        if (m_widths[column] >= 0)
            check(worksheet_set_column(sheet, column, column, m_widths[column], nullptr), path);
    }
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QByteArray text = XlsxStrings::encodeEscapes(m_cells[row][column]).toUtf8();
            // An empty text with the format becomes a formatted blank cell.
            check(worksheet_write_string(sheet, row, column, text.constData(), format), path);
        }
    }
    // workbook_close frees the workbook whether or not it could write it. Its
    // failures are the file's writes and closes, whose reason errno keeps.
    errno = 0;
    const lxw_error closed = workbook_close(workbook.release());
    const int systemError = errno;
    if (closed != LXW_NO_ERROR)
        fail(path, writeFailure(systemError));
    return systemError;
}
