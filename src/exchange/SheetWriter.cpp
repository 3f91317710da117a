#include "SheetWriter.h"

#include "ExchangeError.h"
#include "XlsxStrings.h"
#include "device/StringGridModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <memory>

namespace {

struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw ExchangeError(QStringLiteral("Cannot save the workbook \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), reason));
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        fail(path, QString::fromUtf8(lxw_strerror(error)));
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
    // The library writes to a file name of its own choosing only at close, so it
    // writes a scratch file first; QSaveFile then puts the bytes in place whole.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/quillon-XXXXXX.xlsx"));
    if (!scratch.open())
        fail(path, scratch.errorString());
    scratch.close();
    writeWorkbook(QFile::encodeName(scratch.fileName()), path);
    replace(path, scratch.fileName());
}

void SheetWriter::writeWorkbook(const QByteArray& scratchName, const QString& path) const {
    lxw_workbook* raw = workbook_new(scratchName.constData());
    if (!raw)
        fail(path, QStringLiteral("out of memory"));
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
    // workbook_close frees the workbook whether or not it could write it.
    check(workbook_close(workbook.release()), path);
}

void SheetWriter::replace(const QString& path, const QString& scratchName) const {
    QFile scratch(scratchName);
    QSaveFile target(path);
    if (!scratch.open(QIODevice::ReadOnly))
        fail(path, scratch.errorString());
    if (!target.open(QIODevice::WriteOnly))
        fail(path, target.errorString());
    const QByteArray bytes = scratch.readAll();
    if (target.write(bytes) != bytes.size() || !target.commit())
        fail(path, target.errorString());
}
