#include "XmlPart.h"

#include "ExchangeError.h"

XmlPart::XmlPart(const QByteArray& bytes, const QString& name) : m_reader(bytes), m_name(name) {}

bool XmlPart::next() {
    while (!m_reader.atEnd()) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::DTD)
            throw ExchangeError(QStringLiteral("it is damaged"));
        check();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
            return true;
    }
    check();
    return false;
}

QString XmlPart::attribute(QLatin1String attributeName) const {
    for (const QXmlStreamAttribute& attribute : m_reader.attributes()) {
        if (attribute.name() == attributeName)
            return attribute.value().toString();
    }
    return {};
}

QString XmlPart::readText() {
    const QString text = m_reader.readElementText(QXmlStreamReader::IncludeChildElements);
    check();
    return text;
}

void XmlPart::check() {
    if (m_reader.hasError())
        throw ExchangeError(QStringLiteral("it is damaged"));
}
