#pragma once

#include <QString>
#include <QVector>

class XmlPart;

// The cells of an .xlsx worksheet as stored, before their values are turned
// into texts.
class XlsxSheet {
public:
    // The cell's t attribute; any other, or none, reads the value as a number.
    enum class Type { Number, Shared, Formula, Boolean, Error, Date };

    struct StoredCell {
        int row = 0;
        int column = 0;
        Type type = Type::Number;
        QString value; // the <v> text, or the inline string's text
        int style = 0;
        bool inlineText = false;

        bool hasValue() const { return inlineText || !value.isNull(); }
    };

    // The cells with a value within the first rows x columns, one for each
    // place, the last given, in the order of their places; the others are
    // walked and checked only, their values never read. Cells without a
    // reference follow the one before.
    static QVector<StoredCell> read(XmlPart& xml, int rows, int columns);

private:
    static StoredCell readCell(XmlPart& xml, int row, int column);
};
