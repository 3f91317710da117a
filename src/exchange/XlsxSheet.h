#pragma once

#include <QString>
#include <QVector>

class XmlPart;

// The cells of an .xlsx worksheet as stored, before their values are turned
// into texts.
class XlsxSheet {
public:
    struct StoredCell {
        int row = 0;
        int column = 0;
        QString type;  // the cell's t attribute: empty or "n", "s", "str", "b", ...
        QString value; // the <v> text, or the inline string's text
        int style = 0;
        bool inlineText = false;
    };

    // The cells with a value within the first rows x columns, one for each
    // place, the last given; the others are walked and checked only, their
    // values never read. Cells without a reference follow the one before.
    static QVector<StoredCell> read(XmlPart& xml, int rows, int columns);

private:
    static StoredCell readCell(XmlPart& xml, int row, int column);
};
