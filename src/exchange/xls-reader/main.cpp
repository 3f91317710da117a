// The first sheet of an .xls workbook, read by FreeXL in a process of its own:
// FreeXL reads outside its buffers on damaged files, and a crash here costs one
// import, never the program. Usage: quillon-xls-reader PATH ROWS COLUMNS.
// It writes the cells of the first ROWS x COLUMNS as XlsCellFormat says.
#include "XlsCellFormat.h"
#include "XlsProtection.h"

#include <freexl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace Format = XlsCellFormat;

bool parseCount(const char* text, unsigned long& count) {
    char* end = nullptr;
    errno = 0;
    count = std::strtoul(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && count <= 0xFFFFFFFFul;
}

void putWord(std::uint32_t value) {
    const unsigned char bytes[4] = {std::uint8_t(value), std::uint8_t(value >> 8),
                                    std::uint8_t(value >> 16), std::uint8_t(value >> 24)};
    std::fwrite(bytes, 1, sizeof(bytes), stdout);
}

void putCell(unsigned int row, unsigned int column, char type, const void* payload,
             std::size_t length) {
    std::putchar(Format::kCellTag);
    putWord(row);
    putWord(column);
    std::putchar(type);
    putWord(std::uint32_t(length));
    std::fwrite(payload, 1, length, stdout);
}

void putText(unsigned int row, unsigned int column, char type, const char* text) {
    putCell(row, column, type, text, std::strlen(text));
}

void putValue(unsigned int row, unsigned int column, const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: {
        const std::int32_t value = cell.value.int_value;
        unsigned char bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
        putCell(row, column, Format::kInteger, bytes, sizeof(bytes));
        break;
    }
    case FREEXL_CELL_DOUBLE: {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &cell.value.double_value, sizeof(bits));
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = std::uint8_t(bits >> (8 * i));
        putCell(row, column, Format::kDouble, bytes, sizeof(bytes));
        break;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        putText(row, column, Format::kText, cell.value.text_value);
        break;
    case FREEXL_CELL_DATE:
        putText(row, column, Format::kDate, cell.value.text_value);
        break;
    case FREEXL_CELL_DATETIME:
        putText(row, column, Format::kDateTime, cell.value.text_value);
        break;
    case FREEXL_CELL_TIME:
        putText(row, column, Format::kTime, cell.value.text_value);
        break;
    default:
        break;
    }
}

// FreeXL tells too little to say more than "damaged" for most failures.
int openFailure(int result) {
    return result == FREEXL_BIFF_WORKBOOK_NOT_FOUND ? Format::kExitNotWorkbook
                                                    : Format::kExitDamaged;
}

int putSheet(const void* handle, unsigned long rows, unsigned long columns) {
    unsigned int sheetRows = 0;
    unsigned short sheetColumns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &sheetRows, &sheetColumns) != FREEXL_OK)
        return Format::kExitDamaged;
    for (unsigned int row = 0; row < rows && row < sheetRows; ++row) {
        for (unsigned int column = 0; column < columns && column < sheetColumns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, (unsigned short)column, &value) != FREEXL_OK)
                return Format::kExitDamaged;
            putValue(row, column, value);
        }
    }
    return Format::kExitRead;
}

int putWorkbook(const void* handle, unsigned long rows, unsigned long columns) {
    unsigned int protection = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) != FREEXL_OK ||
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return Format::kExitDamaged;
    if (protection == FREEXL_BIFF_OBFUSCATED)
        return Format::kExitProtected;
    const int result = sheets == 0 ? Format::kExitRead : putSheet(handle, rows, columns);
    if (result == Format::kExitRead)
        std::putchar(Format::kEndTag);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    unsigned long rows = 0;
    unsigned long columns = 0;
    if (argc != 4 || !parseCount(argv[2], rows) || !parseCount(argv[3], columns))
        return Format::kExitUsage;
    if (XlsProtection::isProtected(argv[1]))
        return Format::kExitProtected;
    const void* handle = nullptr;
    const int opened = freexl_open(argv[1], &handle);
    // FreeXL answers OK without a handle when it stops inside the records.
    int result = Format::kExitDamaged;
    if (opened != FREEXL_OK)
        result = openFailure(opened);
    else if (handle)
        result = putWorkbook(handle, rows, columns);
    freexl_close(handle);
    if (std::fflush(stdout) != 0)
        return Format::kExitDamaged;
    return result;
}
