#include "XlsProtection.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A compound file's streams and directory entries start on 64-byte mini
// sectors or larger sectors, so both marks are looked for there only; nothing
// read from the file is followed as an offset.
constexpr std::size_t kSlotBytes = 64;
constexpr std::size_t kDirectoryEntryBytes = 128;
constexpr std::size_t kChunkBytes = 4096;

std::uint16_t word(const unsigned char* bytes) {
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

// The workbook globals' BOF (BIFF5 or BIFF8) followed at once by FILEPASS, as
// every encrypted .xls starts its workbook stream.
bool isFilePassAfterBof(const unsigned char* slot) {
    constexpr std::uint16_t kBof = 0x0809;
    constexpr std::uint16_t kGlobals = 0x0005;
    constexpr std::uint16_t kFilePass = 0x002F;
    const std::uint16_t size = word(slot + 2);
    return word(slot) == kBof && (size == 8 || size == 16) && word(slot + 6) == kGlobals &&
           word(slot + 4 + size) == kFilePass;
}

// The directory entry of the "EncryptedPackage" stream of an encrypted .xlsx.
bool isEncryptedPackageEntry(const unsigned char* entry) {
    static const char kName[] = "EncryptedPackage";
    constexpr std::size_t kNameBytes = sizeof(kName) * 2; // UTF-16LE with its end
    constexpr unsigned char kStream = 2;
    for (std::size_t i = 0; i < sizeof(kName); ++i) {
        if (entry[2 * i] != static_cast<unsigned char>(kName[i]) || entry[2 * i + 1] != 0)
            return false;
    }
    return word(entry + 64) == kNameBytes && entry[66] == kStream;
}

bool chunkIsProtected(const unsigned char* chunk, std::size_t bytes) {
    for (std::size_t at = 0; at + kSlotBytes <= bytes; at += kSlotBytes) {
        if (isFilePassAfterBof(chunk + at))
            return true;
        if (at % kDirectoryEntryBytes == 0 && at + kDirectoryEntryBytes <= bytes &&
            isEncryptedPackageEntry(chunk + at))
            return true;
    }
    return false;
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool XlsProtection::isProtected(const char* path) {
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path, "rb"));
    if (!file)
        return false;
    unsigned char chunk[kChunkBytes];
    std::size_t bytes = 0;
    while ((bytes = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0) {
        if (chunkIsProtected(chunk, bytes))
            return true;
    }
    return false;
}
