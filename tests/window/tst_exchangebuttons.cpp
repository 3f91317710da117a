#include "ModalAnswerer.h"
#include "WindowProbe.h"
#include "device/AnsiCodePage.h"
#include "device/StringGridModel.h"
#include "window/TForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using WindowProbe::find;

namespace {

// Answers the next file dialog with a name, or cancels it when none is
// queued, and notes the folder, filters and name it offered.
class FileDialogAnswerer : public QObject {
public:
    FileDialogAnswerer() {
        connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswerer::poll);
        m_timer.start(10);
    }

    QStringList names;
    QStringList offered; // "folder|filters|proposed name" of each dialog

private:
    // A dialog still listing its folder may let an accept pass without closing,
    // so it is answered again on every poll until it has gone.
    void poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!dialog->property("answered").toBool()) {
            dialog->setProperty("answered", true);
            offered << dialog->directory().absolutePath() + "|" +
                           dialog->nameFilters().join(";;") + "|" +
                           QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->setProperty("answer", names.isEmpty() ? QString() : names.takeFirst());
        }
        const QString answer = dialog->property("answer").toString();
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(answer);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    QTimer m_timer;
};

QString workingFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configuration");
}

} // namespace

// The exchange buttons through the real window: its file dialogs, its
// question and its one error box.
class tst_exchangebuttons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        WindowProbe::useProgramStyle();
        AnsiCodePage::select(QStringLiteral("windows-1252"));
    }
    void cleanup();

    void textExports_writeTheChosenFile();
    void workbookExport_asksBeforeReplacing();
    void profileImport_fileThatIsNoWorkbook_showsErrorBoxNamingIt();
    void numberListImport_damagedXls_showsErrorBoxNamingIt();
    void legacyTextExport_writesIntoWorkingFolderOrShowsError_data();
    void legacyTextExport_writesIntoWorkingFolderOrShowsError();

private:
    void open(const BuildProfile& profile);
    void click(const char* button);

    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<ModalAnswerer> m_boxes;
    std::unique_ptr<FileDialogAnswerer> m_files;
};

void tst_exchangebuttons::open(const BuildProfile& profile) {
    m_window = std::make_unique<TForm1>(profile);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_boxes = std::make_unique<ModalAnswerer>();
    m_files = std::make_unique<FileDialogAnswerer>();
}

void tst_exchangebuttons::cleanup() {
    m_window.reset();
    m_boxes.reset();
    m_files.reset();
    QDir(workingFolder()).removeRecursively();
}

// The buttons are unlocked by a login; here they are switched on directly.
void tst_exchangebuttons::click(const char* button) {
    auto* b = find<QPushButton>(*m_window, button);
    b->setEnabled(true);
    b->click();
}

void tst_exchangebuttons::textExports_writeTheChosenFile() {
    open(BuildProfile::quillon());
    QTemporaryDir dir;
    m_files->names << dir.filePath("history.cvs") << dir.filePath("list.cvs");
    click("btn18");
    click("btn3");
    QCOMPARE(m_files->offered.size(), 2);
    QVERIFY2(m_files->offered[0].startsWith(workingFolder() +
                                            "|CVS file (*.cvs *.cvs);;(*.*) (*)|hisinf_CSV"),
             qPrintable(m_files->offered[0]));
    QVERIFY(m_files->offered[0].endsWith(".cvs"));
    QCOMPARE(QFileInfo(dir.filePath("history.cvs")).size(), 0);
    QFile list(dir.filePath("list.cvs"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readLine(), QByteArray("1,,,,,,no,no,,\r\n"));
    QCOMPARE(find<QLabel>(*m_window, "statusPanel2")->text(),
             QStringLiteral("Export.csv:2999/3000"));
    QVERIFY(m_boxes->boxes.isEmpty());
}

// The second export to the same name asks about the file it would replace;
// "No" keeps it as it was.
void tst_exchangebuttons::workbookExport_asksBeforeReplacing() {
    open(BuildProfile::quillon());
    QTemporaryDir dir;
    m_files->names << dir.filePath("profile") << dir.filePath("profile");
    click("btn17");
    QFile book(dir.filePath("profile.xlsx"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    const QByteArray first = book.readAll();
    book.close();
    QVERIFY(m_files->offered[0].startsWith(workingFolder() +
                                           "|EXCEL file (*.xlsx *.xls);;(*.*) (*)|basicinf_R"));
    QVERIFY(m_boxes->boxes.isEmpty());

    m_boxes->queue(QStringLiteral("&No"));
    click("btn17");
    QCOMPARE(m_boxes->boxes.size(), 1);
    QVERIFY2(m_boxes->boxes[0].text.contains("profile.xlsx"), qPrintable(m_boxes->boxes[0].text));
    QVERIFY(book.open(QIODevice::ReadOnly));
    QCOMPARE(book.readAll(), first);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"profile.xlsx"});
}

void tst_exchangebuttons::profileImport_fileThatIsNoWorkbook_showsErrorBoxNamingIt() {
    open(BuildProfile::quillon());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(u"设置.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1,,,,,,no,no,,\r\n");
    file.close();
    auto* grid = find<QTableView>(*m_window, "strngrd_write");
    const QString password = grid->model()->index(0, 1).data().toString();
    m_files->names << path;
    click("btn16");
    QVERIFY2(
        m_files->offered[0].startsWith(workingFolder() + "|EXCEL file (*.xls *.xlsx);;(*.*) (*)|"),
        qPrintable(m_files->offered[0]));
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(m_boxes->boxes[0].text.contains(QStringLiteral(u"设置.xlsx")),
             qPrintable(m_boxes->boxes[0].text));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), password);
}

// The .xls reader refuses this file as damaged, and the window shows one box
// and keeps the list.
void tst_exchangebuttons::numberListImport_damagedXls_showsErrorBoxNamingIt() {
    open(BuildProfile::quillon());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(u"号码.xls"));
    QVERIFY(QFile::copy(QStringLiteral(QUILLON_FIXTURES "/workbook-damaged.xls"), path));
    auto* grid = find<QTableView>(*m_window, "strngrd3");
    grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("13800000000"));
    m_files->names << path;
    click("btn14");
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(m_boxes->boxes[0].text,
             QStringLiteral("Cannot read the workbook \"%1\": it is damaged").arg(path));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("13800000000"));
}

void tst_exchangebuttons::legacyTextExport_writesIntoWorkingFolderOrShowsError_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("with working folder") << true;
    QTest::newRow("without working folder") << false;
}

// QuillonLegacy never makes the working folder; without it the write fails
// in the error box and leaves no file.
void tst_exchangebuttons::legacyTextExport_writesIntoWorkingFolderOrShowsError() {
    QFETCH(bool, folder);
    QDir(workingFolder()).removeRecursively();
    if (folder)
        QVERIFY(QDir().mkdir(workingFolder()));
    open(BuildProfile::legacy());
    click("btn3");
    QVERIFY(m_files->offered.isEmpty());
    if (folder) {
        const QStringList files = QDir(workingFolder()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files[0].startsWith("telinf_CSV") && !files[0].contains('.'));
        QVERIFY(m_boxes->boxes.isEmpty());
    } else {
        QVERIFY(!QFileInfo::exists(workingFolder()));
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes[0].icon, QMessageBox::Critical);
        QVERIFY2(m_boxes->boxes[0].text.startsWith("Cannot create file \"" + workingFolder() +
                                                   "/telinf_CSV"),
                 qPrintable(m_boxes->boxes[0].text));
    }
}

QTEST_MAIN(tst_exchangebuttons)
#include "tst_exchangebuttons.moc"
