#include "exchange/ExchangeError.h"
#include "exchange/XlsCellStream.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The first two bytes choose the sheet's size (up to 256 rows, 16 columns), so
// mutations reach the range checks from both sides; the rest is the answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const int rows = data[0] + 1;
    const int columns = data[1] % 16 + 1;
    const QByteArray answer(reinterpret_cast<const char*>(data) + 2, int(size - 2));
    try {
        const SheetCells cells = XlsCellStream::parse(answer, rows, columns);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                if (cells.text(row, column).size() > 32767)
                    __builtin_trap();
    } catch (const ExchangeError&) {
    }
    return 0;
}
