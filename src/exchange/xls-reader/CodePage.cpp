#include "CodePage.h"

#include "BiffStrings.h"

#include <cerrno>
#include <string>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The workbook's number for a code page as iconv names it.
std::string iconvName(std::uint16_t number) {
    switch (number) {
    case 367:
        return "ASCII";
    case 1200:
        return "UTF-16LE";
    case 10000:
    case 32768:
        return "MACINTOSH";
    case 32769:
        return "CP1252";
    default:
        return "CP" + std::to_string(number);
    }
}

} // namespace

CodePage::CodePage(std::uint16_t number)
    : m_converter(iconv_open("UTF-8", iconvName(number).c_str())) {
    if (m_converter == iconv_t(-1))
        XlsFailure::damaged();
}

CodePage::~CodePage() {
    iconv_close(m_converter);
}

std::string CodePage::utf8(ByteView bytes) const {
    std::string text;
    std::vector<char> out(bytes.size() * 4 + 4);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    std::size_t inLeft = bytes.size();
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        char* to = out.data();
        std::size_t outLeft = out.size();
        const std::size_t done = iconv(m_converter, &in, &inLeft, &to, &outLeft);
        text.append(out.data(), std::size_t(to - out.data()));
        if (done != std::size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An unmapped byte, or a lead byte the text ends after.
        BiffStrings::append(text, kReplacement);
        ++in;
        --inLeft;
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    }
    return text;
}
