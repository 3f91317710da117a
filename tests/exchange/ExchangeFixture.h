#pragma once

#include "RecordingSeam.h"
#include "device/BuildProfile.h"
#include "device/Tprogressbar_ctrl.h"
#include "device/Tstatusbar_ctrl.h"
#include "exchange/ExchangeContext.h"
#include "exchange/ExchangeDialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Answers the exchange's dialogs from queued names and records what each
// dialog was offered.
class FakeDialogs : public ExchangeDialogs {
public:
    struct Offer {
        QString folder;
        QString filter;
        QString proposed;
    };

    QString saveFileName(const QString& folder, const QString& filter,
                         const QString& proposed) override {
        offers << Offer{folder, filter, proposed};
        return answer();
    }
    QString openFileName(const QString& folder, const QString& filter) override {
        offers << Offer{folder, filter, {}};
        return answer();
    }
    bool replaceExisting(const QString& path) override {
        replaceAsked << path;
        return replace;
    }
    void showMessage(const QString& text) override { messages << text; }

    QStringList names; // the next names chosen; an empty one cancels
    bool replace = true;
    QList<Offer> offers;
    QStringList replaceAsked;
    QStringList messages;

private:
    QString answer() { return names.isEmpty() ? QString() : names.takeFirst(); }
};

// One deliverable's tables, reports and dialogs, with the program's folder in
// a temporary directory that holds the working folder.
struct ExchangeFixture {
    explicit ExchangeFixture(const BuildProfile& p = BuildProfile::quillon(),
                             bool withWorkingFolder = true)
        : profile(p), seam(p) {
        if (withWorkingFolder)
            QDir(dir.path()).mkdir(QStringLiteral("configuration"));
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString workingFolder() const { return dir.path() + QStringLiteral("/configuration/"); }
    QStringList workingFiles() const { return QDir(workingFolder()).entryList(QDir::Files); }

    static QByteArray bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const BuildProfile& profile;
    QTemporaryDir dir;
    RecordingSeam seam;
    Tstatusbar_ctrl status{seam};
    Tprogressbar_ctrl progress{seam};
    FakeDialogs dialogs;
    ExchangeContext context{seam, status, progress, dialogs, profile, dir.path()};
};
