#include "XmlScanner.h"

#include <QStringDecoder>

#include <array>
#include <cctype>
#include <cstring>
#include <unordered_set>

namespace {

using Token = XmlScanner::Token;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
// Past this many attributes a tag's names are checked for repeats by hashing.
constexpr size_t kFewAttributes = 16;

enum Class : unsigned char { Other = 0, NameStart = 1, NameChar = 2, TextStop = 4, ValueStop = 8 };

// What each byte is to the loops below; every byte from 0x80 up stops them so
// that its sequence is checked.
constexpr std::array<unsigned char, 256> classes() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = (c >= '0' && c <= '9') || c == '-' || c == '.';
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        table[c] = (letter ? NameStart | NameChar : 0) | (digit ? NameChar : 0);
        if (control || c >= 0x80 || c == '<' || c == '&' || c == ']' || c == '\r')
            table[c] |= TextStop;
        if (control || c >= 0x80 || c == '<' || c == '&' || c == '"' || c == '\'' || c == '\t' ||
            c == '\n' || c == '\r')
            table[c] |= ValueStop;
    }
    return table;
}
constexpr std::array<unsigned char, 256> kClass = classes();

unsigned char classOf(char c) {
    return kClass[static_cast<unsigned char>(c)];
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void skipSpace(const char*& p, const char* end) {
    while (p < end && isSpace(*p))
        ++p;
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character of the UTF-8 sequence at p, which is passed; -1 when the
// sequence is malformed, overlong, or no character XML allows.
long codePoint(const char*& p, const char* end) {
    const auto lead = static_cast<unsigned char>(*p);
    int more = 0;
    char32_t c = lead;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, c = lead & 0x07, least = 0x10000;
    } else if (lead >= 0x80) {
        return -1;
    }
    if (end - p <= more)
        return -1;
    for (int i = 1; i <= more; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || !isXmlChar(c))
        return -1;
    p += more + 1;
    return long(c);
}

bool isWideNameStart(char32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool isWideNameChar(char32_t c) {
    return isWideNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

// The end of the name without a colon that starts at p; null when none does.
const char* ncName(const char* p, const char* end) {
    for (bool first = true; p < end; first = false) {
        const unsigned char kind = classOf(*p);
        if (kind & (first ? NameStart : NameChar)) {
            ++p;
            continue;
        }
        if (static_cast<unsigned char>(*p) < 0x80)
            break;
        const char* q = p;
        const long c = codePoint(q, end);
        if (c < 0 || !(first ? isWideNameStart(char32_t(c)) : isWideNameChar(char32_t(c))))
            return first ? nullptr : p;
        p = q;
    }
    return p;
}

struct QualifiedName {
    std::string_view qualified;
    std::string_view prefix;
    std::string_view local;
};

bool qualifiedName(const char*& p, const char* end, QualifiedName& name) {
    const char* begin = p;
    const char* first = ncName(p, end);
    if (first == nullptr || first == p)
        return false;
    name.prefix = {};
    name.local = {begin, size_t(first - begin)};
    p = first;
    if (p < end && *p == ':') {
        const char* second = ncName(p + 1, end);
        if (second == nullptr || second == p + 1)
            return false;
        name.prefix = name.local;
        name.local = {p + 1, size_t(second - p - 1)};
        p = second;
    }
    name.qualified = {begin, size_t(p - begin)};
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

int digitOf(char c, int base) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool characterReference(const char*& p, const char* end, std::string* out) {
    int base = 10;
    if (p < end && *p == 'x')
        base = 16, ++p;
    const char* digits = p;
    char32_t c = 0;
    for (int digit; p < end && (digit = digitOf(*p, base)) >= 0; ++p) {
        c = c * base + char32_t(digit);
        if (c > 0x10FFFF)
            return false;
    }
    if (p == digits || p == end || *p != ';' || !isXmlChar(c))
        return false;
    ++p;
    if (out != nullptr)
        appendUtf8(*out, c);
    return true;
}

// A reference, p just past its '&'; its character goes to out when one is given.
bool reference(const char*& p, const char* end, std::string* out) {
    if (p < end && *p == '#')
        return characterReference(++p, end, out);
    const char* name = p;
    while (p < end && *p != ';' && p - name < 5)
        ++p;
    if (p == end || *p != ';')
        return false;
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    const std::string_view entity(name, size_t(p - name));
    for (const auto& [known, character] : kEntities) {
        if (entity == known) {
            ++p;
            if (out != nullptr)
                *out += character;
            return true;
        }
    }
    return false;
}

enum class Normalise { Text, Value, Cdata };

// Checked bytes with their references resolved and their line ends made LF;
// in an attribute value each white space character becomes a space.
std::string normalised(std::string_view raw, Normalise mode) {
    std::string out;
    out.reserve(raw.size());
    const char* end = raw.data() + raw.size();
    for (const char* p = raw.data(); p < end;) {
        const char c = *p++;
        if (c == '&' && mode != Normalise::Cdata) {
            reference(p, end, &out);
        } else if (c == '\r') {
            if (p < end && *p == '\n')
                ++p;
            out += mode == Normalise::Value ? ' ' : '\n';
        } else {
            out += mode == Normalise::Value && isSpace(c) ? ' ' : c;
        }
    }
    return out;
}

// Characters as QString counts them: one for each sequence, two past U+FFFF.
qint64 characterCount(const char* begin, const char* end) {
    qint64 count = 0;
    for (const char* p = begin; p < end; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        count += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return count;
}

bool startsWith(const char* p, const char* end, std::string_view text) {
    return size_t(end - p) >= text.size() && std::memcmp(p, text.data(), text.size()) == 0;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Checks every character up to stop, which p is left at; false when one is
// not allowed or stop never comes.
bool charactersUntil(const char*& p, const char* end, std::string_view stop, bool& carriageReturn) {
    while (p < end) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == static_cast<unsigned char>(stop[0]) && startsWith(p, end, stop))
            return true;
        if (byte >= 0x80) {
            if (codePoint(p, end) < 0)
                return false;
            continue;
        }
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return false;
        carriageReturn |= byte == '\r';
        ++p;
    }
    return false;
}

} // namespace

XmlScanner::XmlScanner(const QByteArray& bytes, int maxDepth, qint64 maxItemChars)
    : m_bytes(bytes), m_maxDepth(maxDepth), m_maxItemChars(maxItemChars) {
    const bool little = bytes.startsWith("\xff\xfe") || bytes.startsWith(QByteArrayView("<\0", 2));
    const bool big = bytes.startsWith("\xfe\xff") || bytes.startsWith(QByteArrayView("\0<", 2));
    if (little || big) {
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        m_bytes = text.toUtf8();
        m_utf16 = true;
        // The decoder lets a lone surrogate through, which UTF-8 cannot hold.
        if (decoder.hasError() || !QStringView(text).isValidUtf16())
            m_token = Token::Damaged;
    }
    if (m_bytes.startsWith("\xef\xbb\xbf"))
        m_bytes.remove(0, 3);
    m_p = m_bytes.constData();
    m_end = m_p + m_bytes.size();
}

XmlScanner::Token XmlScanner::next() {
    if (m_token == Token::Damaged || m_token == Token::Overlong || m_token == Token::EndDocument)
        return m_token;
    m_token = scan();
    return m_token;
}

XmlScanner::Token XmlScanner::scan() {
    if (m_selfClosed) {
        m_selfClosed = false;
        m_attributes.clear();
        closeScope();
        return Token::EndElement;
    }
    for (;;) {
        if (m_open.empty()) {
            const Token outside = topLevel();
            if (outside != Token::Characters)
                return outside;
        }
        if (m_p == m_end)
            return finish();
        if (*m_p != '<')
            return text();
        const char* begin = m_p;
        const Token token = markup();
        if (token != Token::EndDocument)
            return token;
        if (longItem(begin, m_p))
            return Token::Overlong;
    }
}

// A tag or a text section; EndDocument for a comment or an instruction, which
// the scan passes.
XmlScanner::Token XmlScanner::markup() {
    const bool atStart = m_atStart;
    m_atStart = false;
    const char* p = m_p + 1;
    if (p == m_end)
        return Token::Damaged;
    if (*p == '/')
        return endElement();
    if (*p == '?')
        return processingInstruction(m_p, atStart) ? Token::EndDocument : Token::Damaged;
    if (*p != '!')
        return startElement();
    if (startsWith(p, m_end, "!--"))
        return comment(m_p) ? Token::EndDocument : Token::Damaged;
    // Any document type declaration is refused here, before anything of it is read.
    if (m_open.empty() || !startsWith(p, m_end, "![CDATA["))
        return Token::Damaged;
    const char* begin = m_p;
    if (!cdata(m_p))
        return Token::Damaged;
    return longItem(begin, m_p) ? Token::Overlong : Token::Characters;
}

XmlScanner::Token XmlScanner::text() {
    // No character takes more than four bytes: a text that runs past this
    // many is overlong, whatever follows.
    const qint64 mostBytes = 4 * m_maxItemChars + 4;
    const char* stop = m_end - m_p > mostBytes ? m_p + mostBytes : m_end;
    const char* p = m_p;
    bool plain = true;
    bool ascii = true;
    while (p < stop) {
        const char c = *p;
        if (!(classOf(c) & TextStop)) {
            ++p;
        } else if (c == '<') {
            break;
        } else if (c == '&') {
            if (!reference(++p, m_end, nullptr))
                return Token::Damaged;
            plain = false;
        } else if (c == ']') {
            if (startsWith(p, m_end, "]]>"))
                return Token::Damaged;
            ++p;
        } else if (c == '\r') {
            plain = false;
            ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80 && codePoint(p, m_end) >= 0) {
            ascii = false;
        } else {
            return Token::Damaged;
        }
    }
    if ((p >= stop && stop != m_end) || longItem(m_p, p))
        return Token::Overlong;
    m_text = {m_p, size_t(p - m_p)};
    m_textKind = plain ? Text::Plain : Text::Normalised;
    m_textAscii = ascii;
    m_p = p;
    return Token::Characters;
}

XmlScanner::Token XmlScanner::finish() {
    return m_rootSeen && m_open.empty() ? Token::EndDocument : Token::Damaged;
}

XmlScanner::Token XmlScanner::startElement() {
    const char* p = m_p + 1;
    QualifiedName name;
    if (!qualifiedName(p, m_end, name))
        return Token::Damaged;
    m_attributes.clear();
    if (!attributesOf(p))
        return Token::Damaged;
    if (longItem(m_p, p))
        return Token::Overlong;
    if (int(m_open.size()) >= m_maxDepth || (m_open.empty() && m_rootSeen))
        return Token::Damaged;
    if (!resolved(name.prefix) || !uniqueAttributes())
        return Token::Damaged;
    for (const Attribute& attribute : m_attributes) {
        if (!resolved(attribute.prefix))
            return Token::Damaged;
    }
    m_rootSeen = true;
    m_open.push_back(name.qualified);
    m_localName = name.local;
    m_selfClosed = p[-2] == '/';
    m_p = p;
    return Token::StartElement;
}

XmlScanner::Token XmlScanner::endElement() {
    const char* p = m_p + 2;
    QualifiedName name;
    if (!qualifiedName(p, m_end, name))
        return Token::Damaged;
    skipSpace(p, m_end);
    if (p == m_end || *p != '>' || m_open.empty() || m_open.back() != name.qualified)
        return Token::Damaged;
    ++p;
    if (longItem(m_p, p))
        return Token::Overlong;
    m_p = p;
    m_localName = name.local;
    m_attributes.clear();
    closeScope();
    return Token::EndElement;
}

// The attributes up to the tag's end, which p is left past.
bool XmlScanner::attributesOf(const char*& p) {
    for (;;) {
        const char* gap = p;
        skipSpace(p, m_end);
        if (p == m_end)
            return false;
        if (*p == '>') {
            ++p;
            return true;
        }
        if (*p == '/') {
            p += 2;
            return p <= m_end && p[-1] == '>';
        }
        if (p == gap || !attribute(p))
            return false;
    }
}

bool XmlScanner::attribute(const char*& p) {
    Attribute found;
    QualifiedName name;
    if (!qualifiedName(p, m_end, name))
        return false;
    skipSpace(p, m_end);
    if (p == m_end || *p != '=')
        return false;
    skipSpace(++p, m_end);
    if (p == m_end || (*p != '"' && *p != '\''))
        return false;
    const char quote = *p++;
    const char* value = p;
    while (p < m_end && *p != quote) {
        const char c = *p;
        if (!(classOf(c) & ValueStop) || c == '"' || c == '\'') {
            ++p;
        } else if (c == '&') {
            if (!reference(++p, m_end, nullptr))
                return false;
            found.plain = false;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            found.plain = false;
            ++p;
        } else if (static_cast<unsigned char>(c) >= 0x80 && codePoint(p, m_end) >= 0) {
            found.ascii = false;
        } else {
            return false;
        }
    }
    if (p == m_end)
        return false;
    found.qualifiedName = name.qualified;
    found.prefix = name.prefix;
    found.localName = name.local;
    found.raw = {value, size_t(p - value)};
    ++p;
    return declareOrKeep(found);
}

// A namespace declaration is taken into the scope of the element it stands on;
// any other attribute is kept.
bool XmlScanner::declareOrKeep(const Attribute& found) {
    if (found.prefix.empty() && found.localName == "xmlns")
        return true;
    if (found.prefix != "xmlns") {
        m_attributes.push_back(found);
        return true;
    }
    const std::string uri = normalised(found.raw, Normalise::Value);
    if (found.localName == "xmlns" || uri.empty() ||
        (found.localName == "xml" && uri != kXmlNamespace))
        return false;
    const auto latest = m_inScope.find(found.localName);
    const int previous = latest == m_inScope.end() ? -1 : latest->second;
    m_declarations.push_back({found.localName, found.raw, previous, int(m_open.size()) + 1});
    m_inScope[found.localName] = int(m_declarations.size()) - 1;
    return true;
}

bool XmlScanner::resolved(std::string_view prefix) const {
    return prefix.empty() || prefix == "xml" || m_inScope.count(prefix) > 0;
}

std::string_view XmlScanner::uriOf(std::string_view prefix) const {
    const auto latest = m_inScope.find(prefix);
    return latest == m_inScope.end() ? kXmlNamespace : m_declarations[latest->second].uri;
}

bool XmlScanner::sameExpandedName(const Attribute& a, const Attribute& b) const {
    if (a.localName != b.localName || a.prefix.empty() || b.prefix.empty())
        return false;
    return normalised(uriOf(a.prefix), Normalise::Value) ==
           normalised(uriOf(b.prefix), Normalise::Value);
}

// No attribute given twice, by its name as written or by its namespace and
// local name.
bool XmlScanner::uniqueAttributes() const {
    const size_t count = m_attributes.size();
    if (count <= kFewAttributes) {
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = i + 1; j < count; ++j) {
                if (m_attributes[i].qualifiedName == m_attributes[j].qualifiedName ||
                    sameExpandedName(m_attributes[i], m_attributes[j]))
                    return false;
            }
        }
        return true;
    }
    std::unordered_set<std::string_view> written;
    std::unordered_set<std::string> expanded;
    for (const Attribute& attribute : m_attributes) {
        if (!written.insert(attribute.qualifiedName).second)
            return false;
        if (attribute.prefix.empty())
            continue;
        std::string key = normalised(uriOf(attribute.prefix), Normalise::Value);
        key += '\x01'; // no character of a value
        key += attribute.localName;
        if (!expanded.insert(std::move(key)).second)
            return false;
    }
    return true;
}

// Ends the scope of the declarations on the element that closes.
void XmlScanner::closeScope() {
    const int depth = int(m_open.size());
    while (!m_declarations.empty() && m_declarations.back().depth == depth) {
        const Declaration& last = m_declarations.back();
        if (last.previous < 0)
            m_inScope.erase(last.prefix);
        else
            m_inScope[last.prefix] = last.previous;
        m_declarations.pop_back();
    }
    m_open.pop_back();
}

bool XmlScanner::comment(const char*& p) {
    const char* q = p + 4;
    bool carriageReturn = false;
    if (!charactersUntil(q, m_end, "--", carriageReturn) || !startsWith(q, m_end, "-->"))
        return false;
    p = q + 3;
    return true;
}

// An instruction is passed; one named xml is the declaration, and only at the start.
bool XmlScanner::processingInstruction(const char*& p, bool atStart) {
    const char* q = p + 2;
    const char* target = ncName(q, m_end);
    if (target == nullptr || target == q)
        return false;
    const std::string_view name(q, size_t(target - q));
    if (sameLetters(name, "xml"))
        return atStart && name == "xml" && declaration(p = target);
    q = target;
    if (!startsWith(q, m_end, "?>")) {
        bool carriageReturn = false;
        if (q == m_end || !isSpace(*q) || !charactersUntil(q, m_end, "?>", carriageReturn))
            return false;
    }
    p = q + 2;
    return true;
}

bool XmlScanner::cdata(const char*& p) {
    const char* begin = p + 9;
    const char* q = begin;
    bool carriageReturn = false;
    if (!charactersUntil(q, m_end, "]]>", carriageReturn))
        return false;
    m_text = {begin, size_t(q - begin)};
    m_textKind = carriageReturn ? Text::Cdata : Text::Plain;
    m_textAscii = false;
    p = q + 3;
    return true;
}

namespace {

// One pseudo-attribute of the declaration: 1 when it is there, 0 when the next
// one is another, -1 when it is malformed.
int pseudoAttribute(const char*& p, const char* end, std::string_view name,
                    std::string_view& value) {
    const char* q = p;
    skipSpace(q, end);
    if (q == p || !startsWith(q, end, name))
        return 0;
    q += name.size();
    skipSpace(q, end);
    if (q == end || *q != '=')
        return -1;
    skipSpace(++q, end);
    if (q == end || (*q != '"' && *q != '\''))
        return -1;
    const char quote = *q++;
    const char* begin = q;
    while (q < end && *q != quote && !isSpace(*q) && *q != '<' && *q != '?')
        ++q;
    if (q == end || *q != quote)
        return -1;
    value = {begin, size_t(q - begin)};
    p = q + 1;
    return 1;
}

} // namespace

// The declaration after its name: version 1.0, then the encoding the bytes
// are in, if any, then standalone yes or no, if any.
bool XmlScanner::declaration(const char*& p) {
    std::string_view value;
    if (pseudoAttribute(p, m_end, "version", value) != 1 || value != "1.0")
        return false;
    int found = pseudoAttribute(p, m_end, "encoding", value);
    if (found < 0)
        return false;
    if (found > 0 && !(m_utf16 ? sameLetters(value, "UTF-16") || sameLetters(value, "UTF-16LE") ||
                                     sameLetters(value, "UTF-16BE")
                               : sameLetters(value, "UTF-8")))
        return false;
    found = pseudoAttribute(p, m_end, "standalone", value);
    if (found < 0 || (found > 0 && value != "yes" && value != "no"))
        return false;
    skipSpace(p, m_end);
    if (!startsWith(p, m_end, "?>"))
        return false;
    p += 2;
    return true;
}

// Outside the root only white space may stand between items; Characters
// when that is all there is.
XmlScanner::Token XmlScanner::topLevel() {
    if (m_atStart && m_p < m_end && *m_p == '<')
        return Token::Characters;
    m_atStart = false;
    const char* begin = m_p;
    skipSpace(m_p, m_end);
    if (m_p < m_end && *m_p != '<')
        return Token::Damaged;
    return longItem(begin, m_p) ? Token::Overlong : Token::Characters;
}

bool XmlScanner::longItem(const char* begin, const char* end) const {
    return end - begin > m_maxItemChars && characterCount(begin, end) > m_maxItemChars;
}

QString XmlScanner::toString(std::string_view utf8) {
    // QString's own conversion drops a byte order mark at the start, which
    // within a part is a character like any other.
    constexpr std::string_view kMark = "\xef\xbb\xbf";
    if (utf8.substr(0, kMark.size()) != kMark)
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return QChar(0xFEFF) + toString(utf8.substr(kMark.size()));
}

void XmlScanner::appendText(QString& text) const {
    if (m_textKind != Text::Plain)
        text += toString(
            normalised(m_text, m_textKind == Text::Cdata ? Normalise::Cdata : Normalise::Text));
    else if (m_textAscii)
        text += QLatin1StringView(m_text.data(), qsizetype(m_text.size()));
    else
        text += toString(m_text);
}

void XmlScanner::decodeValue(const Attribute& attribute, QString& value) {
    if (!attribute.plain) {
        value = toString(normalised(attribute.raw, Normalise::Value));
    } else if (attribute.ascii) {
        // Into the room the string already has: most values are a few letters.
        value.resize(qsizetype(attribute.raw.size()));
        QChar* out = value.data();
        for (const char c : attribute.raw)
            *out++ = QLatin1Char(c);
    } else {
        value = toString(attribute.raw);
    }
}
