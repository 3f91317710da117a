#pragma once

#include <QString>
#include <QStringList>

struct ExchangeContext;
class StringGridModel;

// The ".cvs" export shared by the number list and the history: one line of
// ten comma-joined fields per table row, written in the ANSI code page.
class TextExport {
public:
    // Builds the lines, then writes them where the build asks for: the file
    // chosen in the dialog, or the working folder without a dialog.
    static void run(ExchangeContext& context, const StringGridModel& grid, const QString& prefix,
                    bool skipRowsWithoutNumber);

    static QStringList lines(ExchangeContext& context, const StringGridModel& grid,
                             bool skipRowsWithoutNumber);
    // CRLF after every line, no byte-order mark; an existing file is replaced
    // only once the new one is complete.
    static void write(const QString& path, const QStringList& lines);
};
