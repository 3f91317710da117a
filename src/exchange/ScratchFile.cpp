#include "ScratchFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

constexpr int kAttempts = 100;
constexpr int kSuffixLength = 6;

QString randomSuffix() {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += letters[QRandomGenerator::global()->bounded(int(letters.size()))];
    return suffix;
}

std::filesystem::path nativePath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

} // namespace

ScratchFile::ScratchFile(const QString& target) : m_target(target) {}

ScratchFile::~ScratchFile() {
    if (m_created)
        m_file.remove();
}

QString ScratchFile::folder() const {
    return QFileInfo(m_target).absolutePath();
}

bool ScratchFile::create() {
    const QString stem =
        folder() + QStringLiteral("/.") + QFileInfo(m_target).fileName() + QLatin1Char('.');
    // NewOnly refuses a name that exists, and unlike QTemporaryFile it keeps
    // the user's usual permissions for a new file.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        m_file.setFileName(stem + randomSuffix());
        m_created = m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (m_created)
            return true;
        if (!m_file.exists())
            break;
    }
    m_error = m_file.errorString();
    return false;
}

bool ScratchFile::replaceTarget() {
    // The rename must not land before the bytes: sync as QSaveFile does.
    if (::fsync(m_file.handle()) != 0) {
        m_error = QString::fromStdString(std::generic_category().message(errno));
        return false;
    }
    if (QFileInfo::exists(m_target))
        m_file.setPermissions(QFile::permissions(m_target));
    m_file.close();
    std::error_code error;
    std::filesystem::rename(nativePath(m_file.fileName()), nativePath(m_target), error);
    if (error) {
        m_error = QString::fromStdString(error.message());
        return false;
    }
    m_created = false;
    return true;
}
