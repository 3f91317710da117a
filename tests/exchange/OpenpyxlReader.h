#pragma once

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// What openpyxl, an independent reader, finds in a workbook: its cells, number
// formats and stored widths as read_xlsx.py prints them. One interpreter
// answers every workbook of the test, since starting one and loading openpyxl
// takes far longer than reading a workbook. It is never deleted: it ends when
// the test does and its standard input closes.
inline QJsonObject readWithOpenpyxl(const QString& path) {
    static QProcess* const python = [] {
        auto* process = new QProcess;
        process->start(QStringLiteral(QUILLON_PYTHON), {QStringLiteral(QUILLON_READ_XLSX)});
        return process;
    }();
    python->write(QFile::encodeName(path) + '\n');
    while (!python->canReadLine()) {
        if (!python->waitForReadyRead(60000)) {
            qWarning().noquote() << "openpyxl gave no answer:" << python->readAllStandardError();
            return {};
        }
    }
    const QJsonObject book = QJsonDocument::fromJson(python->readLine()).object();
    if (book.isEmpty())
        qWarning().noquote() << python->readAllStandardError();
    return book;
}
