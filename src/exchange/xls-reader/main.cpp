// The active sheet of an .xls workbook, read in a process of its own: a reader
// of hostile files runs with limited memory and time, and whatever goes wrong
// in it costs one import, never the program.
// Usage: quillon-xls-reader PATH ROWS COLUMNS. It writes the cells of the first
// ROWS x COLUMNS as XlsCellFormat says and ends with its exit code.
#include "XlsAnswer.h"
#include "XlsCellFormat.h"
#include "XlsFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

namespace Format = XlsCellFormat;

bool parseCount(const char* text, unsigned long& count) {
    char* end = nullptr;
    errno = 0;
    count = std::strtoul(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && count <= 0xFFFFFFFFul;
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readFile(const char* path, std::vector<unsigned char>& bytes) {
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path, "rb"));
    if (!file)
        return false;
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return !std::ferror(file.get());
}

int put(std::vector<unsigned char> file, unsigned long rows, unsigned long columns) {
    try {
        const std::string answer =
            XlsAnswer::read(std::move(file), std::uint32_t(rows), std::uint32_t(columns));
        if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
            std::fflush(stdout) != 0)
            return Format::kExitDamaged;
        return Format::kExitRead;
    } catch (const XlsFailure& failure) {
        return failure.exitCode();
    } catch (const std::bad_alloc&) {
        return Format::kExitDamaged;
    }
}

} // namespace

int main(int argc, char** argv) {
    unsigned long rows = 0;
    unsigned long columns = 0;
    if (argc != 4 || !parseCount(argv[2], rows) || !parseCount(argv[3], columns))
        return Format::kExitUsage;
    std::vector<unsigned char> file;
    if (!readFile(argv[1], file))
        return Format::kExitDamaged;
    return put(std::move(file), rows, columns);
}
