#pragma once

#include <QString>

// Text to 32-bit integer, in the two grammars the program needs.
class IntegerText {
public:
    // The Windows class library's conversion of a table cell: leading blanks,
    // an optional sign, then decimal digits or hexadecimal digits after "$",
    // "0x" or "0X". Anything else, or a value outside 32 signed bits, raises
    // ConversionError with the cell's text.
    static int StrToInt(const QString& text);
    // Decimal only: an optional sign, then digits, the value within 32 bits.
    static bool tryDecimal(const QString& text, int& value);
};
