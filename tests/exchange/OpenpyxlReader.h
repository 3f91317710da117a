#pragma once

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What openpyxl, an independent reader, finds in a workbook: its cells, number
// formats and stored widths as read_xlsx.py prints them.
inline QJsonObject readWithOpenpyxl(const QString& path) {
    QProcess python;
    python.start(QStringLiteral(QUILLON_PYTHON), {QStringLiteral(QUILLON_READ_XLSX), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
