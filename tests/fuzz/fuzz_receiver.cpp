#include "RecordingSeam.h"
#include "RecordingWriter.h"
#include "device/AnsiCodePage.h"
#include "device/BuildProfile.h"
#include "device/ConversionError.h"
#include "device/DeviceLink.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

namespace {

// The code page the unit's texts are read and written in: a single-byte one,
// or GBK, whose lead bytes take the double-byte branches of the codecs. Set
// directly, with no system locale needed; switched only when it changes.
void selectCodePage(bool doubleByte) {
    const QString name = doubleByte ? QStringLiteral("GBK") : QStringLiteral("windows-1252");
    if (AnsiCodePage::current() != name)
        AnsiCodePage::select(name);
}

// Transfers of one or two pages, so that a short input gets to the finishes:
// the boxes, the history's compaction, and the answers that come after them.
// The settings are read, or saved so that acknowledgements are awaited too;
// the number list likewise.
void startTransfers(DeviceLink& link, uint8_t choice) {
    const quint16 pages = (choice & 8) ? 2 : 1;
    link.SettingsCommand.Start(pages);
    if (choice & 16)
        link.SettingsCommand.WriteNextPage();
    else
        link.SettingsCommand.ReadNextPage();
    switch ((choice >> 1) & 3) {
    case 1:
        link.NumberListCommand.Start(pages);
        if (choice & 64)
            link.NumberListCommand.WriteNextPage();
        else
            link.NumberListCommand.ReadNextPage();
        break;
    case 2:
        link.HistoryCommand.Start(pages);
        link.HistoryCommand.ReadNextPage();
        break;
    case 3:
        link.PasswordCheck.Login();
        break;
    }
}

} // namespace

// First byte: bit 0 the build profile, bits 1-2 the number list, the history
// or a login beside the settings, bit 3 two pages instead of one, bit 4 the
// settings saved instead of read, bit 5 the GBK code page, bit 6 the number
// list saved instead of read. Second byte: the time-out mark. The rest arrives on
// the line as the unit's answers, except that each byte equal to the mark
// stands for the receive time-out firing there, if its timer is on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const bool legacy = data[0] & 1;
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    selectCodePage(data[0] & 32);
    // Setting up the tables is the slow part; they may carry over between inputs.
    static RecordingSeam seams[2] = {RecordingSeam(BuildProfile::quillon()),
                                     RecordingSeam(BuildProfile::legacy())};
    RecordingSeam& seam = seams[legacy];
    seam.statuses.clear();
    seam.messages.clear();
    seam.progressLog.clear();
    seam.receiveTimer().switchOff();
    RecordingWriter port;
    DeviceLink link(seam, port, profile);
    try {
        startTransfers(link, data[0]);
    } catch (const ConversionError&) {
        return 0;
    }
    const uint8_t timeoutMark = data[1];
    for (size_t i = 2; i < size; ++i) {
        try {
            if (data[i] != timeoutMark)
                link.cm1ReceiveData(data[i]);
            else if (seam.receiveTimer().isOn())
                link.tmr1Timer();
        } catch (const ConversionError&) {
            // The window shows it in its error box and runs on.
        }
    }
    return 0;
}
