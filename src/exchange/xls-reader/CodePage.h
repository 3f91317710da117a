#pragma once

#include "ByteView.h"

#include <cstdint>
#include <string>

#include <iconv.h>

// The code page of a BIFF5 workbook's texts (its CODEPAGE record, else the
// Windows Latin one), turned into UTF-8 by iconv. A byte the code page does
// not map becomes U+FFFD, as a lone surrogate of a BIFF8 text does.
class CodePage {
public:
    // Throws XlsFailure when iconv knows no such code page.
    explicit CodePage(std::uint16_t number);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    std::string utf8(ByteView bytes) const;

private:
    iconv_t m_converter;
};
