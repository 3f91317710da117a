#include "WindowProbe.h"
#include "window/TForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

// The working folder beside the program: Quillon makes it at start when it is
// missing and leaves one that is there as it is; QuillonLegacy never makes it.
class tst_configurationdir : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WindowProbe::useProgramStyle(); }
    void startUp_makesTheFolderOnlyInQuillon_data();
    void startUp_makesTheFolderOnlyInQuillon();
};

void tst_configurationdir::startUp_makesTheFolderOnlyInQuillon_data() {
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("there");
    QTest::addColumn<bool>("afterStart");
    QTest::newRow("quillon, missing") << false << false << true;
    QTest::newRow("quillon, there with a file") << false << true << true;
    QTest::newRow("legacy, missing") << true << false << false;
}

void tst_configurationdir::startUp_makesTheFolderOnlyInQuillon() {
    QFETCH(bool, legacy);
    QFETCH(bool, there);
    QFETCH(bool, afterStart);
    QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/configuration"));
    QVERIFY(folder.removeRecursively());
    const QString kept = folder.filePath(QStringLiteral("profile.xlsx"));
    if (there) {
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TForm1 window(WindowProbe::profile(legacy));
    QCOMPARE(folder.exists(), afterStart);
    QCOMPARE(QFile::exists(kept), there);
}

QTEST_MAIN(tst_configurationdir)
#include "tst_configurationdir.moc"
