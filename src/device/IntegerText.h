#pragma once

#include <QString>

// Decimal text to integer the strict way: an optional sign, then digits, and
// the value must fit 32 bits. Anything else raises ConversionError.
class IntegerText {
public:
    static int toInt(const QString& text);
    static bool tryToInt(const QString& text, int& value);
};
