#include "XmlPart.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"

#include <cstring>

using Token = XmlScanner::Token;

XmlPart::XmlPart(const QByteArray& bytes, const QString& name)
    : m_scanner(bytes, WorkbookLimits::kMaxXmlDepth, WorkbookLimits::kMaxXmlItemChars),
      m_name(name) {}

bool XmlPart::next() {
    while (advance()) {
        if (m_scanner.token() != Token::Characters)
            return true;
    }
    return false;
}

bool XmlPart::named(QLatin1StringView element) const {
    const std::string_view name = m_scanner.localName();
    return qsizetype(name.size()) == element.size() &&
           std::memcmp(name.data(), element.data(), name.size()) == 0;
}

QStringView XmlPart::name() const {
    m_elementName = XmlScanner::toString(m_scanner.localName());
    return m_elementName;
}

QStringView XmlPart::attribute(QLatin1StringView attributeName) const {
    const std::string_view wanted(attributeName.data(), size_t(attributeName.size()));
    const std::vector<XmlScanner::Attribute>& attributes = m_scanner.attributes();
    for (size_t i = 0; i < attributes.size(); ++i) {
        if (attributes[i].localName != wanted)
            continue;
        if (m_values.size() <= i)
            m_values.resize(i + 1);
        XmlScanner::decodeValue(attributes[i], m_values[i]);
        // An empty value is there all the same: not null.
        return m_values[i].isEmpty() ? QStringView(u"") : QStringView(m_values[i]);
    }
    return {};
}

void XmlPart::skipElement() {
    m_inCell = true;
    for (int depth = 1; depth > 0 && advance();)
        depth += isStart() ? 1 : m_scanner.token() == Token::EndElement ? -1 : 0;
    m_inCell = false;
}

QString XmlPart::readText() {
    m_inCell = true;
    QString text;
    int depth = 1;
    while (depth > 0 && advance()) {
        if (isStart()) {
            ++depth;
        } else if (m_scanner.token() == Token::EndElement) {
            --depth;
        } else {
            m_scanner.appendText(text);
            // Comments may cut a text into many pieces, each short.
            if (text.size() > WorkbookLimits::kMaxXmlItemChars)
                overlong();
        }
    }
    m_inCell = false;
    // A string grown by appending keeps room to grow by half again, and a
    // sheet may keep a text for each of its cells.
    text.squeeze();
    return text;
}

// Any token; false at the end of the document.
bool XmlPart::advance() {
    const Token token = m_scanner.next();
    if (token == Token::Damaged)
        throw ExchangeError(QStringLiteral("it is damaged"));
    if (token == Token::Overlong)
        overlong();
    return token != Token::EndDocument;
}

// Texts and skipped elements are a cell's or a string's; elsewhere no writer
// makes an item that long.
void XmlPart::overlong() const {
    throw ExchangeError(m_inCell ? WorkbookLimits::cellTextTooLong()
                                 : QStringLiteral("it is damaged"));
}
