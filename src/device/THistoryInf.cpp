#include "THistoryInf.h"

#include "BuildProfile.h"
#include "DeviceSeam.h"
#include "HistoryPageCodec.h"
#include "device/HistoryCompaction.h"
#include "device/HistoryFilter.h"

quint32 THistoryInf::pageAddress(int n) const {
    return context().profile.historyBase + quint32(n - 1) * 0x100;
}

void THistoryInf::SendReadPage(int n) {
    SendFrame(0x83, pageAddress(n), 0, PageBlock{}, QStringLiteral("Reading historical data"));
}

void THistoryInf::ReadNextPage() {
    ReadStep([this](int n) { SendReadPage(n); }, [this] { CompactRows(); });
}

void THistoryInf::DecodePage() {
    const qint64 offset = qint64(BlockAddress) - context().profile.historyBase;
    const int firstRow = int(2 * (offset / 256)) + 1;
    // An answer from beyond the history has no rows to fill and answers nothing we asked.
    if (offset < 0 || firstRow + 1 > context().profile.historyEntries())
        return;
    HistoryPageCodec::decodePage(BlockData, firstRow, context().seam.historyGrid());
    ReadNextPage();
}

void THistoryInf::CompactRows() {
    HistoryCompaction::CompactRows(context().seam.historyGrid());
}

void THistoryInf::FilterRecords() {
    HistoryFilter::FilterRecords(context().seam, context().status);
}
