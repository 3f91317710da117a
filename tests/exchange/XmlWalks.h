#pragma once

#include "exchange/XmlScanner.h"

#include <QStringDecoder>
#include <QStringList>
#include <QXmlStreamReader>

// One document walked by the scanner or by Qt's reader, as the callers would
// see it: starts with their attributes (local name and value), ends, and the
// text between elements in one piece.
struct XmlWalk {
    QStringList items;
    bool accepted = false;
    // What Qt's reader met that the scanner refuses on purpose.
    bool documentType = false;
    int deepest = 0;
    QString encoding;     // as declared
    QStringList prefixes; // of the namespaces declared
    QString error;        // Qt's words for its refusal
};

class XmlWalkBuilder {
public:
    void start(const QString& name) { flush(), m_walk.items << "<" + name, m_depth++; }
    void attribute(const QString& name, const QString& value) {
        m_walk.items << "@" + name + "=" + value;
    }
    void end(const QString& name) { flush(), m_walk.items << "</" + name, m_depth--; }
    void text(QStringView piece) { m_text += piece; }
    XmlWalk& walk() {
        m_walk.deepest = qMax(m_walk.deepest, m_depth);
        return m_walk;
    }

private:
    void flush() {
        m_walk.deepest = qMax(m_walk.deepest, m_depth);
        if (!m_text.isEmpty())
            m_walk.items << "text:" + m_text;
        m_text.clear();
    }
    XmlWalk m_walk;
    QString m_text;
    int m_depth = 0;
};

inline XmlWalk qtWalk(const QByteArray& bytes) {
    XmlWalkBuilder builder;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            builder.start(reader.name().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                builder.attribute(attribute.name().toString(), attribute.value().toString());
            for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
                builder.walk().prefixes << declaration.prefix().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            builder.end(reader.name().toString());
        } else if (token == QXmlStreamReader::Characters) {
            builder.text(reader.text());
        } else if (token == QXmlStreamReader::StartDocument) {
            builder.walk().encoding = reader.documentEncoding().toString();
        } else if (token == QXmlStreamReader::DTD) {
            builder.walk().documentType = true;
        }
    }
    builder.walk().accepted = !reader.hasError();
    builder.walk().error = reader.errorString();
    return builder.walk();
}

inline XmlWalk scannerWalk(const QByteArray& bytes, int maxDepth, qint64 maxItemChars) {
    XmlWalkBuilder builder;
    XmlScanner scanner(bytes, maxDepth, maxItemChars);
    for (;;) {
        const XmlScanner::Token token = scanner.next();
        const QString element = XmlScanner::toString(scanner.localName());
        if (token == XmlScanner::Token::StartElement) {
            builder.start(element);
            for (const XmlScanner::Attribute& attribute : scanner.attributes()) {
                QString value;
                XmlScanner::decodeValue(attribute, value);
                builder.attribute(XmlScanner::toString(attribute.localName), value);
            }
        } else if (token == XmlScanner::Token::EndElement) {
            builder.end(element);
        } else if (token == XmlScanner::Token::Characters) {
            QString piece;
            scanner.appendText(piece);
            builder.text(piece);
        } else {
            builder.walk().accepted = token == XmlScanner::Token::EndDocument;
            return builder.walk();
        }
    }
}

inline bool looksUtf16(const QByteArray& bytes) {
    return bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff") ||
           bytes.startsWith(QByteArrayView("<\0", 2)) || bytes.startsWith(QByteArrayView("\0<", 2));
}

// Bytes that look like UTF-16 but do not decode: Qt's reader puts a
// replacement character in, the scanner refuses them.
inline bool brokenUtf16(const QByteArray& bytes) {
    const bool little = bytes.startsWith("\xff\xfe") || bytes.startsWith(QByteArrayView("<\0", 2));
    const bool big = bytes.startsWith("\xfe\xff") || bytes.startsWith(QByteArrayView("\0<", 2));
    if (!little && !big)
        return false;
    QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() || !QStringView(text).isValidUtf16();
}
