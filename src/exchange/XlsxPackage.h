#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The zip package of an .xlsx held in memory, read through the system minizip.
// Parts are looked up without regard to case, as the package format names them,
// and inflated with one running count for all of them.
class XlsxPackage {
public:
    explicit XlsxPackage(const QByteArray& bytes);
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    bool contains(const QString& partName) const;
    // Every part's name, in the archive's order.
    QStringList partNames() const;
    // The part's bytes; throws ExchangeError, in the user's words, for a
    // missing, encrypted or broken part, or one that takes the parts read so
    // far past the file's budget.
    QByteArray part(const QString& partName) const;

    // Where minizip's reads stand in the bytes.
    struct Stream {
        const QByteArray* bytes = nullptr;
        quint64 position = 0;
    };

private:
    QByteArray m_bytes;
    Stream m_stream;
    void* m_zip = nullptr;
    mutable qint64 m_inflated = 0;
};
