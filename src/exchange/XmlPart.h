#pragma once

#include "XmlScanner.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// One XML part of a workbook, walked element by element. Any document type
// declaration is refused outright, so no entity is ever declared or expanded;
// that, malformed XML and elements nested past a small depth throw
// ExchangeError: no spreadsheet writes either. An overlong item is refused
// as soon as it is met.
class XmlPart {
public:
    XmlPart(const QByteArray& bytes, const QString& name);

    // Moves to the next start or end element; false at the end of the document.
    bool next();
    bool isStart() const { return m_scanner.token() == XmlScanner::Token::StartElement; }
    // The element's name without its namespace prefix. It stays valid until
    // the part moves on.
    QStringView name() const;
    bool isStart(QLatin1String element) const { return isStart() && named(element); }
    bool isEnd(QLatin1String element) const {
        return m_scanner.token() == XmlScanner::Token::EndElement && named(element);
    }
    // The value of the attribute with that local name, whatever its namespace;
    // a null view when there is none. It stays valid until the part moves on.
    QStringView attribute(QLatin1StringView attributeName) const;
    // The text of the current element and its children, which it consumes with
    // its end.
    QString readText();
    // Walks past the end of the current element (a cell or a string), keeping
    // nothing of it.
    void skipElement();
    const QString& partName() const { return m_name; }

private:
    bool advance();
    bool named(QLatin1StringView element) const;
    [[noreturn]] void overlong() const;

    XmlScanner m_scanner;
    bool m_inCell = false; // reading or skipping a cell's or a string's element
    QString m_name;
    // Names and values are made into strings only when asked for, each into a
    // string kept for the next token.
    mutable QString m_elementName;
    mutable std::vector<QString> m_values;
};
