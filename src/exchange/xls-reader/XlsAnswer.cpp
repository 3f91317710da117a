#include "XlsAnswer.h"

#include "BiffWorkbook.h"
#include "CompoundFile.h"
#include "XlsCellFormat.h"

namespace {

namespace Format = XlsCellFormat;

void putWord(std::string& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes += char(value >> (8 * i) & 0xFF);
}

std::string answer(const BiffWorkbook& workbook) {
    std::string bytes;
    bytes += Format::kDateSystemTag;
    bytes += char(workbook.from1904());
    for (const BiffWorkbook::Cell& cell : workbook.cells()) {
        bytes += Format::kCellTag;
        putWord(bytes, cell.row);
        putWord(bytes, cell.column);
        bytes += cell.type;
        putWord(bytes, std::uint32_t(cell.payload.size()));
        bytes += cell.payload;
    }
    bytes += Format::kEndTag;
    return bytes;
}

} // namespace

std::string XlsAnswer::read(std::vector<unsigned char> file, std::uint32_t rows,
                            std::uint32_t columns) {
    const ByteView head(file.data(), file.size());
    if (!CompoundFile::hasSignature(head)) {
        // Workbooks before BIFF5 are a bare record stream, not a compound file.
        throw XlsFailure(BiffWorkbook::startsOlderFormat(head) ? Format::kExitOlderFormat
                                                               : Format::kExitNotWorkbook);
    }
    const CompoundFile compound(std::move(file));
    auto stream = compound.stream("Workbook");
    if (!stream)
        stream = compound.stream("Book");
    if (!stream) {
        // An encrypted .xlsx is a compound file too, its package one stream.
        throw XlsFailure(compound.stream("EncryptedPackage") ? Format::kExitProtected
                                                             : Format::kExitNotWorkbook);
    }
    return answer(BiffWorkbook(ByteView(stream->data(), stream->size()), rows, columns));
}
