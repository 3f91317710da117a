#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>

class ScratchFile;
class StringGridModel;

// One worksheet built in memory and written as an .xlsx workbook. Every cell is
// a string cell, so "0123" and "+86..." come back as typed.
class SheetWriter {
public:
    // rows x columns cells, all empty; row 0 / column 0 is A1.
    SheetWriter(int rows, int columns);

    void setText(int row, int column, const QString& text);
    // The "@" (text) number format on every cell of the sheet, empty ones included.
    void setTextFormat();
    // Width in the spreadsheet's character units, as a user would set it.
    void setColumnWidth(int column, double width);
    // Columns 0.. take the widths in order.
    template <std::size_t N> void setColumnWidths(const double (&widths)[N]) {
        for (std::size_t c = 0; c < N; ++c)
            setColumnWidth(int(c), widths[c]);
    }
    // The sheet's row takes the table row's cells, column by column.
    void setRowTexts(int row, const StringGridModel& grid);

    // The name a workbook is saved under: ".xlsx" added when the file name has
    // no extension; any other name is kept as it is.
    static QString finalName(const QString& chosen);
    // Writes to a hidden file beside path and renames it into place once
    // complete; throws ExchangeError naming the file and the system's reason,
    // leaving any old file and no scratch file.
    void save(const QString& path) const;

private:
    // The system's last error number while the library wrote, 0 for none.
    int writeWorkbook(const ScratchFile& scratch, const QString& path) const;
    // Whether every part of the written file inflates whole, to its end.
    static bool readsBack(const QString& fileName);

    int m_rows;
    int m_columns;
    QVector<QStringList> m_cells;
    QVector<double> m_widths;
    bool m_textFormat = false;
};
