/*
 * Keeps a POSIX descriptor number so that exactly one holder closes it: copies are deleted, moves
 * hand the number over, and -1 marks an empty holder.
 */
#pragma once

// Owns one open file descriptor.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;

    int get() const { return m_fd; }

private:
    int m_fd = -1;
};
