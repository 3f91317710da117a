#pragma once

#include <QDateTime>
#include <QString>

// The names and dialog filters the exchange proposes.
class ExchangeNames {
public:
    static QString stamp(const QDateTime& at) {
        return at.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    }
    static QString stampNow() { return stamp(QDateTime::currentDateTime()); }

    static QString workbookSaveFilter() {
        return QStringLiteral("EXCEL file (*.xlsx *.xls);;(*.*) (*)");
    }
    static QString workbookOpenFilter() {
        return QStringLiteral("EXCEL file (*.xls *.xlsx);;(*.*) (*)");
    }
    static QString textFilter() { return QStringLiteral("CVS file (*.cvs *.cvs);;(*.*) (*)"); }
    static QString textExtension() { return QStringLiteral(".cvs"); }
};
