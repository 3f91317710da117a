#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole .xls file read into what the reader program answers (XlsCellFormat):
// the compound file's workbook stream, its globals and its active sheet.
class XlsAnswer {
public:
    // Throws XlsFailure with the exit code for anything but a sheet read.
    static std::string read(std::vector<unsigned char> file, std::uint32_t rows,
                            std::uint32_t columns);
};
