#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A strict XML tokenizer over a part's bytes: UTF-8 (or UTF-16, turned to
// UTF-8 first), with namespaces, and without any document type declaration,
// which is refused as damage. It gives start and end elements and texts;
// comments and processing instructions are checked and skipped. Names,
// attribute values and texts stay views of the bytes until a caller asks for
// one, since a sheet's cells are mostly walked past unread.
class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument, Damaged, Overlong };

    struct Attribute {
        std::string_view qualifiedName;
        std::string_view prefix; // empty when there is none
        std::string_view localName;
        std::string_view raw; // the value as written, between its quotes
        bool plain = true;    // no reference and no white space to normalise
        bool ascii = true;
    };

    // Elements nested deeper than maxDepth are damage; an item (a text, a tag,
    // a comment) longer than maxItemChars characters is overlong.
    XmlScanner(const QByteArray& bytes, int maxDepth, qint64 maxItemChars);

    // Moves on; Damaged, Overlong and EndDocument are final.
    Token next();
    Token token() const { return m_token; }
    // The current element's name after any prefix, in UTF-8.
    std::string_view localName() const { return m_localName; }
    // The current start element's attributes; namespace declarations are not among them.
    const std::vector<Attribute>& attributes() const { return m_attributes; }
    // UTF-8 the scanner has checked, as a string.
    static QString toString(std::string_view utf8);
    static void decodeValue(const Attribute& attribute, QString& value);
    // Appends the current text, its references resolved and its line ends made LF.
    void appendText(QString& text) const;

private:
    struct Declaration {
        std::string_view prefix;
        std::string_view uri;
        int previous; // the declaration of the same prefix it hides, or -1
        int depth;
    };
    enum class Text { Plain, Normalised, Cdata };

    Token scan();
    Token markup();
    Token text();
    Token finish();
    Token startElement();
    Token endElement();
    bool attributesOf(const char*& p);
    bool attribute(const char*& p);
    bool declareOrKeep(const Attribute& found);
    bool resolved(std::string_view prefix) const;
    bool uniqueAttributes() const;
    bool sameExpandedName(const Attribute& a, const Attribute& b) const;
    std::string_view uriOf(std::string_view prefix) const;
    void closeScope();
    bool comment(const char*& p);
    bool processingInstruction(const char*& p, bool atStart);
    bool cdata(const char*& p);
    bool declaration(const char*& p);
    Token topLevel();
    bool longItem(const char* begin, const char* end) const;

    QByteArray m_bytes;
    const char* m_p = nullptr;
    const char* m_end = nullptr;
    int m_maxDepth;
    qint64 m_maxItemChars;
    bool m_utf16 = false;
    bool m_atStart = true;
    bool m_rootSeen = false;
    bool m_selfClosed = false;
    Token m_token = Token::StartElement;
    std::string_view m_localName;
    std::string_view m_elementPrefix;
    std::vector<std::string_view> m_open; // qualified names of the open elements
    std::vector<Attribute> m_attributes;
    std::vector<Declaration> m_declarations;
    std::unordered_map<std::string_view, int> m_inScope; // prefix -> latest declaration
    std::string_view m_text;
    Text m_textKind = Text::Plain;
    bool m_textAscii = true;
};
