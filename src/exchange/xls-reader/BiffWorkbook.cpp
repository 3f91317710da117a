#include "BiffWorkbook.h"

#include "CodePage.h"
#include "ContinuedRecord.h"
#include "XlsCellFormat.h"

#include <cstring>
#include <set>
#include <unordered_map>

namespace {

namespace Format = XlsCellFormat;

enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kArray = 0x0221,
    kTable = 0x0236,
    kRk = 0x027E,
    kFormat = 0x041E,
    kSharedFormula = 0x04BC,
    kBof = 0x0809,
};

constexpr std::uint16_t kBiff2Bof = 0x0009;
constexpr std::uint16_t kBiff3Bof = 0x0209;
constexpr std::uint16_t kBiff4Bof = 0x0409;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobals = 0x0005;
// A formula's value whose top two bytes are all ones is no number: the first
// byte tells what it is.
constexpr std::uint16_t kNotANumber = 0xFFFF;
constexpr std::uint8_t kTextResult = 0;
constexpr std::uint8_t kBooleanResult = 1;
constexpr std::uint8_t kErrorResult = 2;
constexpr std::uint8_t kEmptyResult = 3;

std::uint64_t placeKey(std::uint32_t row, std::uint32_t column) {
    return std::uint64_t(row) << 32 | column;
}

void putU16(std::string& bytes, std::uint16_t value) {
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

double rkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 2) {
        value = double(std::int32_t(rk & ~3u) / 4);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & ~3u) << 32;
        std::memcpy(&value, &bits, sizeof(value));
    }
    return (rk & 1) ? value / 100 : value;
}

[[noreturn]] void olderFormat() {
    throw XlsFailure(Format::kExitOlderFormat);
}

// Any byte but 0 is true, as a flag's value is on the .xlsx side.
std::string flagPayload(std::uint8_t value) {
    return std::string(1, char(value != 0));
}

// The error codes the format defines (#NULL! to #GETTING_DATA); any other is
// no value a workbook can hold.
std::string errorPayload(std::uint8_t code) {
    switch (code) {
    case 0x00:
    case 0x07:
    case 0x0F:
    case 0x17:
    case 0x1D:
    case 0x24:
    case 0x2A:
    case 0x2B:
        return std::string(1, char(code));
    default:
        XlsFailure::damaged();
    }
}

} // namespace

bool BiffWorkbook::startsOlderFormat(ByteView stream) {
    if (!stream.holds(0, 2))
        return false;
    const std::uint16_t type = stream.u16(0);
    return type == kBiff2Bof || type == kBiff3Bof || type == kBiff4Bof;
}

BiffWorkbook::BiffWorkbook(ByteView stream, std::uint32_t rows, std::uint32_t columns)
    : m_stream(stream), m_rows(rows), m_columns(columns) {
    readGlobals();
    if (m_sheets.empty())
        return;
    readSheet(m_sheets[m_activeTab < m_sheets.size() ? m_activeTab : 0]);
    resolveSharedStrings();
    m_cells.reserve(m_places.size());
    for (auto& [key, place] : m_places)
        m_cells.push_back(
            {std::uint32_t(key >> 32), std::uint32_t(key), place.type, std::move(place.payload)});
}

void BiffWorkbook::readGlobals() {
    if (startsOlderFormat(m_stream))
        olderFormat();
    BiffRecords records(m_stream, 0);
    BiffRecords::Record record;
    if (!records.next(record) || record.type != kBof)
        XlsFailure::damaged();
    const std::uint16_t version = record.data.u16(0);
    if (version != kBiff8 && version != kBiff5)
        olderFormat();
    if (record.data.u16(2) != kGlobals)
        XlsFailure::damaged();
    m_biff8 = version == kBiff8;
    while (records.next(record)) {
        if (record.type == kEof)
            return;
        readGlobalRecord(record);
    }
    XlsFailure::damaged();
}

void BiffWorkbook::readGlobalRecord(const BiffRecords::Record& record) {
    const ByteView& data = record.data;
    if (m_inSharedStrings && record.type == kContinue) {
        m_sharedStrings.push_back(data);
        return;
    }
    m_inSharedStrings = false;
    switch (record.type) {
    case kFilePass:
        throw XlsFailure(Format::kExitProtected);
    case kCodePage:
        m_codePage = data.u16(0);
        m_converter.reset();
        break;
    case kDateMode:
        m_from1904 = data.u16(0) != 0;
        break;
    case kWindow1:
        // The first window is the one the workbook opens in.
        if (!m_windowSeen)
            m_activeTab = data.u16(10);
        m_windowSeen = true;
        break;
    case kBoundSheet:
        m_sheets.push_back(data.u32(0));
        break;
    case kXf:
        m_cellFormats.push_back(data.u16(2));
        break;
    case kFormat:
        readFormat(data);
        break;
    case kSst:
        m_sharedStrings.assign(1, data.from(8));
        m_inSharedStrings = true;
        break;
    default:
        break;
    }
}

void BiffWorkbook::readFormat(ByteView data) {
    const std::uint16_t id = data.u16(0);
    if (m_biff8)
        m_formatCodes[id] = ContinuedRecord({data.from(2)}).unicodeString();
    else
        m_formatCodes[id] = codePage().utf8(data.sub(3, data.u8(2)));
}

// A sheet's own records run from its BOF to its EOF; a chart inside it has a
// BOF and an EOF of its own, and no cells of the sheet.
void BiffWorkbook::readSheet(std::size_t at) {
    BiffRecords records(m_stream, at);
    BiffRecords::Record record;
    if (!records.next(record) || record.type != kBof)
        XlsFailure::damaged();
    int depth = 1;
    while (records.next(record)) {
        if (record.type == kBof) {
            ++depth;
        } else if (record.type == kEof) {
            if (--depth == 0) {
                if (m_awaitingText)
                    XlsFailure::damaged();
                return;
            }
        } else if (depth == 1 && m_awaitingText) {
            awaitText(records, record);
        } else if (depth == 1) {
            readCell(record);
        }
    }
    XlsFailure::damaged();
}

// A formula's text result comes in the STRING record after it; records that
// share or spread the formula may come between.
void BiffWorkbook::awaitText(BiffRecords& records, const BiffRecords::Record& record) {
    if (record.type == kSharedFormula || record.type == kArray || record.type == kTable)
        return;
    if (record.type != kString)
        XlsFailure::damaged();
    std::vector<ByteView> parts{record.data};
    BiffRecords::Record more;
    while (records.peekType() == kContinue && records.next(more))
        parts.push_back(more.data);
    std::string text = m_biff8 ? ContinuedRecord(std::move(parts)).unicodeString()
                               : codePage().utf8(record.data.sub(2, record.data.u16(0)));
    // Outside the rows and columns read the text is checked and dropped.
    const auto place = m_places.find(m_formulaAwaitingText);
    if (place != m_places.end())
        place->second.payload = std::move(text);
    m_awaitingText = false;
}

const CodePage& BiffWorkbook::codePage() {
    if (!m_converter)
        m_converter = std::make_unique<CodePage>(m_codePage);
    return *m_converter;
}

std::string BiffWorkbook::text(ByteView data) {
    if (m_biff8)
        return ContinuedRecord({data.from(6)}).unicodeString();
    return codePage().utf8(data.sub(8, data.u16(6)));
}

std::string BiffWorkbook::numberPayload(double value, std::uint16_t xf) const {
    std::string payload(8, '\0');
    std::memcpy(&payload[0], &value, sizeof(value));
    const std::uint16_t id = xf < m_cellFormats.size() ? m_cellFormats[xf] : 0;
    putU16(payload, id);
    const auto code = m_formatCodes.find(id);
    payload += char(code != m_formatCodes.end());
    if (code != m_formatCodes.end())
        payload += code->second;
    return payload;
}

void BiffWorkbook::put(std::uint16_t row, std::uint16_t column, Place place) {
    if (row < m_rows && column < m_columns)
        m_places[placeKey(row, column)] = std::move(place);
}

// A place given again holds what it was given last, an empty cell too.
void BiffWorkbook::erase(std::uint16_t row, std::uint16_t column) {
    m_places.erase(placeKey(row, column));
}

void BiffWorkbook::readCell(const BiffRecords::Record& record) {
    const ByteView& data = record.data;
    switch (record.type) {
    case kNumber:
        put(data.u16(0), data.u16(2), {Format::kNumber, numberPayload(data.f64(6), data.u16(4))});
        break;
    case kRk:
        put(data.u16(0), data.u16(2),
            {Format::kNumber, numberPayload(rkValue(data.u32(6)), data.u16(4))});
        break;
    case kMulRk:
        readMulRk(data);
        break;
    case kLabelSst:
        put(data.u16(0), data.u16(2), {Format::kText, {}, true, data.u32(6)});
        break;
    case kLabel:
    case kRString:
        put(data.u16(0), data.u16(2), {Format::kText, text(data)});
        break;
    case kBoolErr:
        if (data.u8(7))
            put(data.u16(0), data.u16(2), {Format::kError, errorPayload(data.u8(6))});
        else
            put(data.u16(0), data.u16(2), {Format::kBoolean, flagPayload(data.u8(6))});
        break;
    case kBlank:
        erase(data.u16(0), data.u16(2));
        break;
    case kMulBlank:
        readMulBlank(data);
        break;
    case kFormula:
        readFormula(data);
        break;
    case kDimensions:
        // Its size is the format's; any other means the records went astray.
        if (data.size() != (m_biff8 ? 14u : 10u))
            XlsFailure::damaged();
        break;
    default:
        break;
    }
}

void BiffWorkbook::readMulRk(ByteView data) {
    constexpr std::size_t kEntryBytes = 6;
    if (data.size() < 6 + kEntryBytes || (data.size() - 6) % kEntryBytes != 0)
        XlsFailure::damaged();
    const std::uint16_t row = data.u16(0);
    const std::uint16_t first = data.u16(2);
    const std::size_t count = (data.size() - 6) / kEntryBytes;
    if (std::size_t(data.u16(data.size() - 2)) + 1 != first + count)
        XlsFailure::damaged();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + kEntryBytes * i;
        put(row, std::uint16_t(first + i),
            {Format::kNumber, numberPayload(rkValue(data.u32(at + 2)), data.u16(at))});
    }
}

void BiffWorkbook::readMulBlank(ByteView data) {
    if (data.size() < 8 || data.size() % 2 != 0)
        XlsFailure::damaged();
    const std::uint16_t first = data.u16(2);
    const std::size_t count = (data.size() - 6) / 2;
    if (std::size_t(data.u16(data.size() - 2)) + 1 != first + count)
        XlsFailure::damaged();
    for (std::size_t i = 0; i < count; ++i)
        erase(data.u16(0), std::uint16_t(first + i));
}

void BiffWorkbook::readFormula(ByteView data) {
    const std::uint16_t row = data.u16(0);
    const std::uint16_t column = data.u16(2);
    if (data.u16(12) != kNotANumber) {
        put(row, column, {Format::kNumber, numberPayload(data.f64(6), data.u16(4))});
        return;
    }
    switch (data.u8(6)) {
    case kTextResult:
        put(row, column, {Format::kText, {}});
        m_formulaAwaitingText = placeKey(row, column);
        m_awaitingText = true;
        break;
    case kBooleanResult:
        put(row, column, {Format::kBoolean, flagPayload(data.u8(8))});
        break;
    case kErrorResult:
        put(row, column, {Format::kError, errorPayload(data.u8(8))});
        break;
    case kEmptyResult:
        put(row, column, {Format::kText, {}});
        break;
    default:
        XlsFailure::damaged();
    }
}

// Only the strings the kept cells use are turned into text; the table is
// walked up to the last of them.
void BiffWorkbook::resolveSharedStrings() {
    std::set<std::uint32_t> wanted;
    for (const auto& entry : m_places) {
        if (entry.second.shared)
            wanted.insert(entry.second.index);
    }
    if (wanted.empty())
        return;
    ContinuedRecord table(m_sharedStrings);
    std::unordered_map<std::uint32_t, std::string> texts;
    for (std::uint32_t index = 0; index <= *wanted.rbegin(); ++index) {
        std::string text = table.unicodeString();
        if (wanted.count(index))
            texts.emplace(index, std::move(text));
    }
    for (auto& entry : m_places) {
        if (entry.second.shared)
            entry.second.payload = texts[entry.second.index];
    }
}
