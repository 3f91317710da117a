#pragma once

#include <QFile>
#include <QString>

// A hidden file beside the one it is to replace, on the target's own disk. It
// takes the target's place by one rename, whole, so an existing file stays
// until the new one is complete; one that never gets there is removed.
class ScratchFile {
public:
    explicit ScratchFile(const QString& target);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates ".<target name>.XXXXXX" in the target's folder, never an existing file.
    bool create();
    QString fileName() const { return m_file.fileName(); }
    QString folder() const;
    // Syncs what was written under fileName() to the disk, gives it the
    // permissions of the file it replaces and renames it onto the target.
    bool replaceTarget();
    // The system's reason for the last failure.
    QString errorString() const { return m_error; }

private:
    QString m_target;
    QFile m_file;
    QString m_error;
    bool m_created = false;
};
