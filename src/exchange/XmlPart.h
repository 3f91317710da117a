#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

// One XML part of a workbook, walked element by element. Any document type
// declaration is refused outright, so no entity is ever declared or expanded;
// that, malformed XML and elements nested past a small depth throw
// ExchangeError: no spreadsheet writes either.
// The reader is fed the bytes piece by piece, so an overlong item is refused
// before it is held whole.
class XmlPart {
public:
    XmlPart(const QByteArray& bytes, const QString& name);

    // Moves to the next start or end element; false at the end of the document.
    bool next();
    bool isStart() const { return m_reader.isStartElement(); }
    // The element's name without its namespace prefix.
    QStringView name() const { return m_reader.name(); }
    bool isStart(QLatin1String element) const { return isStart() && name() == element; }
    bool isEnd(QLatin1String element) const { return m_reader.isEndElement() && name() == element; }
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
    void check();
    void countDepth(QXmlStreamReader::TokenType token);
    [[noreturn]] void overlong() const;

    QXmlStreamReader m_reader;
    QByteArray m_bytes;
    qsizetype m_fed = 0;
    int m_depth = 0;
    qint64 m_itemStart = 0; // where the item being read began, in characters
    bool m_inCell = false;  // reading or skipping a cell's or a string's element
    bool m_done = false;
    QString m_name;
};
