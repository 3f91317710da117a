#include "XmlPart.h"

#include "ExchangeError.h"
#include "WorkbookLimits.h"

namespace {

constexpr qsizetype kChunkBytes = 64 * 1024;

} // namespace

XmlPart::XmlPart(const QByteArray& bytes, const QString& name) : m_bytes(bytes), m_name(name) {}

bool XmlPart::next() {
    while (advance()) {
        if (m_reader.isStartElement() || m_reader.isEndElement())
            return true;
    }
    return false;
}

QStringView XmlPart::attribute(QLatin1StringView attributeName) const {
    // Held const: walking a temporary copy would detach it, copying every
    // attribute. The values it shares stay with the reader until the next token.
    const QXmlStreamAttributes attributes = m_reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == attributeName)
            return attribute.value();
    }
    return {};
}

void XmlPart::skipElement() {
    m_inCell = true;
    for (int depth = 1; depth > 0 && advance();)
        depth += m_reader.isStartElement() ? 1 : m_reader.isEndElement() ? -1 : 0;
    m_inCell = false;
}

QString XmlPart::readText() {
    m_inCell = true;
    QString text;
    int depth = 1;
    while (depth > 0 && advance()) {
        if (m_reader.isStartElement()) {
            ++depth;
        } else if (m_reader.isEndElement()) {
            --depth;
        } else if (m_reader.isCharacters()) {
            // Most texts come in one piece, taken at their size.
            if (text.isNull())
                text = m_reader.text().toString();
            else
                text += m_reader.text();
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

// Any token; false at the end of the document. A piece of the bytes is added
// whenever the reader runs dry, after checking how long the item it stands in
// has grown.
bool XmlPart::advance() {
    while (!m_done) {
        const QXmlStreamReader::TokenType token = m_reader.readNext();
        if (token == QXmlStreamReader::Invalid &&
            m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError &&
            m_fed < m_bytes.size()) {
            if (m_reader.characterOffset() - m_itemStart > WorkbookLimits::kMaxXmlItemChars)
                overlong();
            m_reader.addData(m_bytes.mid(m_fed, kChunkBytes));
            m_fed += kChunkBytes;
            continue;
        }
        if (token == QXmlStreamReader::DTD)
            throw ExchangeError(QStringLiteral("it is damaged"));
        check();
        countDepth(token);
        m_itemStart = m_reader.characterOffset();
        m_done = token == QXmlStreamReader::EndDocument;
        return !m_done;
    }
    return false;
}

void XmlPart::countDepth(QXmlStreamReader::TokenType token) {
    if (token == QXmlStreamReader::EndElement)
        --m_depth;
    else if (token == QXmlStreamReader::StartElement && ++m_depth > WorkbookLimits::kMaxXmlDepth)
        throw ExchangeError(QStringLiteral("it is damaged"));
}

void XmlPart::check() {
    if (m_reader.hasError())
        throw ExchangeError(QStringLiteral("it is damaged"));
}

// Texts and skipped elements are a cell's or a string's; elsewhere no writer
// makes an item that long.
void XmlPart::overlong() const {
    throw ExchangeError(m_inCell ? WorkbookLimits::cellTextTooLong()
                                 : QStringLiteral("it is damaged"));
}
