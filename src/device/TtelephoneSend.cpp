#include "TtelephoneSend.h"

#include "BuildProfile.h"
#include "DeviceSeam.h"
#include "NumberListPageCodec.h"
#include "SwitchTimer.h"

#include <chrono>

using namespace std::chrono_literals;

quint32 TtelephoneSend::pageAddress(int n) const {
    return context().profile.numberListBase + quint32(n - 1) * 0x100;
}

void TtelephoneSend::armReceiveTimeout() {
    context().seam.receiveTimer().setInterval(3000ms);
}

void TtelephoneSend::SendReadPage(int n) {
    SendFrame(0x83, pageAddress(n), 0, PageBlock{},
              QStringLiteral("Reading telephone number information"));
    armReceiveTimeout();
}

void TtelephoneSend::ReadNextPage() {
    ReadStep([this](int n) { SendReadPage(n); },
             [this] {
                 context().seam.showMessage(
                     QStringLiteral("Authorized number list read to PC software success."));
             });
}

void TtelephoneSend::SendWritePage(int n) {
    const PageBlock page =
        NumberListPageCodec::encodePage(context().seam.numberGrid(), (n - 1) * 8 + 1);
    SendFrame(0x82, pageAddress(n), PageSize, page, QStringLiteral("Save list"));
    armReceiveTimeout();
}

void TtelephoneSend::WriteNextPage() {
    if (NextPage == 1)
        convertAllPages();
    WriteStep([this](int n) { SendWritePage(n); },
              [this] {
                  context().seam.showMessage(
                      QStringLiteral("Authorized number list saved success"));
              });
}

// The whole list converts before page 1 goes out: a cell that does not
// convert stops the save with the unit as it was, not half-written.
void TtelephoneSend::convertAllPages() const {
    const StringGridModel& grid = context().seam.numberGrid();
    for (int n = 1; n <= PageTotal; ++n)
        NumberListPageCodec::encodePage(grid, (n - 1) * 8 + 1);
}

void TtelephoneSend::DecodePage() {
    const int page = (BlockAddress - qint32(context().profile.numberListBase)) / 0x100 + 1;
    const int firstRow = (page - 1) * 8 + 1;
    // An answer from beyond the list has no rows to fill and answers nothing we asked.
    if (firstRow + 7 > context().profile.numberEntries)
        return;
    NumberListPageCodec::decodePage(BlockData, firstRow, context().seam.numberGrid());
    ReadNextPage();
}

bool TtelephoneSend::ValidateBeforeSave() {
    const QString message = NumberListPageCodec::saveCheckMessage(context().seam.numberGrid(),
                                                                  context().profile.numberEntries);
    if (message.isEmpty())
        return true;
    context().seam.showMessage(message);
    return false;
}
