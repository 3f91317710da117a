#include "TBasicInf.h"

#include "DeviceSeam.h"
#include "SettingsPageCodec.h"
#include "device/Tprogressbar_ctrl.h"

void TBasicInf::SendReadPage(int n) {
    SendFrame(0x83, pageAddress(n), 0, PageBlock{}, QStringLiteral("Read settings"));
}

void TBasicInf::ReadNextPage() {
    ReadStep([this](int n) { SendReadPage(n); },
             [this] {
                 context().seam.showMessage(
                     QStringLiteral("Basic settings read to PC software success."));
             });
}

void TBasicInf::SendWritePage(int n) {
    if (n == 1)
        EncodePage1();
    else
        EncodePage2();
    SendFrame(0x82, pageAddress(n), PageSize, BlockData, QStringLiteral("Save settings"));
}

void TBasicInf::WriteNextPage() {
    WriteStep(
        [this](int n) {
            context().progress.SetProgress(quint16(n * 50));
            SendWritePage(n);
        },
        [this] { context().seam.showMessage(QStringLiteral("Basic setting saved success")); });
}

void TBasicInf::DecodePage() {
    DeviceSeam& seam = context().seam;
    Tprogressbar_ctrl& progress = context().progress;
    if (BlockAddress == 0) {
        progress.SetProgress(25);
        seam.setStatusText(QStringLiteral("The first page"));
        m_userNameHead = SettingsPageCodec::decodePage1(BlockData, seam.settingsGrid(),
                                                        seam.choices(), context().profile);
        progress.SetProgress(40);
        progress.SetProgress(50);
    } else if (BlockAddress == 0x100) {
        seam.setStatusText(QStringLiteral("The second page"));
        SettingsPageCodec::decodePage2(BlockData, m_userNameHead, seam.settingsGrid(),
                                       context().profile);
        progress.SetProgress(90);
        progress.SetProgress(100);
        seam.setStatusText(QString());
    }
    ReadNextPage();
}

void TBasicInf::EncodePage1() {
    DeviceSeam& seam = context().seam;
    BlockData =
        SettingsPageCodec::encodePage1(seam.settingsGrid(), seam.choices(), context().profile);
}

void TBasicInf::EncodePage2() {
    BlockData = SettingsPageCodec::encodePage2(context().seam.settingsGrid(), context().profile);
}
