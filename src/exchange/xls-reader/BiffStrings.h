#pragma once

#include <string>

// Texts as the reader program writes them: UTF-8, whatever the workbook held.
class BiffStrings {
public:
    // UTF-16 units; a surrogate without its other half becomes U+FFFD.
    static std::string utf8(const std::u16string& units);
    static void append(std::string& text, char32_t code);
};
