#include "IntegerText.h"

#include "ConversionError.h"

#include <limits>

bool IntegerText::tryToInt(const QString& text, int& value) {
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        if (v > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

int IntegerText::toInt(const QString& text) {
    int value = 0;
    if (!tryToInt(text, value))
        throw ConversionError::notAnInteger(text);
    return value;
}
