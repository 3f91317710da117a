#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

// One XML part of a workbook, walked element by element. Any document type
// declaration is refused outright, so no entity is ever declared or expanded;
// that and malformed XML throw ExchangeError: no spreadsheet writes either.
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
    // The value of the attribute with that local name, whatever its namespace.
    QString attribute(QLatin1String attributeName) const;
    // The text of the current element, which it consumes with its end.
    QString readText();
    const QString& partName() const { return m_name; }

private:
    void check();

    QXmlStreamReader m_reader;
    QString m_name;
};
