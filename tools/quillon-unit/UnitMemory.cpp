/*
 * Holds a flat byte image and clamps every access: reads past the end come back as erased bytes,
 * and writes past it are dropped. load replaces the image only once the file's size matches. save
 * writes a temporary file beside the target and renames it over.
 */
#include "UnitMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

Bytes UnitMemory::read(std::uint32_t address, std::size_t count) const {
    Bytes bytes(count, Erased);
    if (address < m_image.size()) {
        // With an image of 0x4F400 bytes, reading 256 at 0x4F380 copies 128 and leaves 128 as
        // 0xFF.
        const std::size_t available = std::min(count, m_image.size() - address);
        std::copy_n(m_image.begin() + address, available, bytes.begin());
    }
    return bytes;
}

void UnitMemory::store(std::uint32_t address, const Bytes& bytes) {
    if (address >= m_image.size())
        return;
    const std::size_t room = std::min(bytes.size(), m_image.size() - address);
    std::copy_n(bytes.begin(), room, m_image.begin() + address);
}

void UnitMemory::fill(std::uint32_t address, std::size_t count, std::uint8_t value) {
    store(address, Bytes(count, value));
}

bool UnitMemory::load(const std::string& path) {
    std::error_code error;
    // Also false when existence cannot be determined, since the error_code form reports failure as
    // false.
    if (!std::filesystem::exists(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open memory file " + path);
    const Bytes content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::runtime_error("cannot read memory file " + path);
    // A legacy image of 0x2F400 bytes loaded into the current layout of 0x4F400 throws here, and
    // the image is left as it was.
    if (content.size() != m_image.size())
        throw std::runtime_error("memory file " + path + " holds " +
                                 std::to_string(content.size()) + " bytes, this layout needs " +
                                 std::to_string(m_image.size()));
    m_image = content;
    return true;
}

// Through a temporary file, so an interrupted save never leaves half an image.
void UnitMemory::save(const std::string& path) const {
    // The process id keeps two units saving to one path from sharing a temporary file.
    const std::string temporary = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(m_image.data()),
                   static_cast<std::streamsize>(m_image.size()));
        // flush returns the stream, which tests false once any write has failed.
        if (!file.flush())
            throw std::runtime_error("cannot write memory file " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw std::system_error(error, std::generic_category(), "cannot replace " + path);
    }
}
