/*
 * Closes a held descriptor once, when its holder is destroyed; -1 means there is nothing to close.
 */
#include "FileDescriptor.h"

#include <unistd.h>
#include <utility>

FileDescriptor::~FileDescriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // The old descriptor passes to the source, which closes it when it is destroyed.
    std::swap(m_fd, other.m_fd);
    return *this;
}
