#include "XlsAnswer.h"
#include "XlsFailure.h"
#include "exchange/ExchangeError.h"
#include "exchange/XlsCellStream.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Fewer rows than the number list reads, for speed; the range checks are the same.
constexpr std::uint32_t kRows = 64;
constexpr std::uint32_t kColumns = 8;

} // namespace

// The whole file goes to the reader as the child gets it. Whatever it answers
// must pass the exchange's strict check: a reader that reads a file must never
// answer something the parent calls damaged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string answer;
    try {
        answer = XlsAnswer::read(std::vector<unsigned char>(data, data + size), kRows, kColumns);
    } catch (const XlsFailure&) {
        return 0;
    }
    try {
        XlsCellStream::parse(QByteArray(answer.data(), qsizetype(answer.size())), int(kRows),
                             int(kColumns));
    } catch (const ExchangeError& error) {
        if (error.message() == QLatin1String("it is damaged"))
            __builtin_trap();
    }
    return 0;
}
