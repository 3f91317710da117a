#include "RecordingSeam.h"
#include "RecordingWriter.h"
#include "device/BuildProfile.h"
#include "device/DeviceLink.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

// First byte: the build profile and which transfer, if any, is under way;
// the rest arrives on the line as the unit's answers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool legacy = data[0] & 1;
    const BuildProfile& profile = legacy ? BuildProfile::legacy() : BuildProfile::quillon();
    // Setting up the tables is the slow part; they may carry over between inputs.
    static RecordingSeam seams[2] = {RecordingSeam(BuildProfile::quillon()),
                                     RecordingSeam(BuildProfile::legacy())};
    RecordingSeam& seam = seams[legacy];
    seam.statuses.clear();
    seam.messages.clear();
    seam.progressLog.clear();
    RecordingWriter port;
    DeviceLink link(seam, port, profile);
    // Reads ask for their first page, so that their answers are awaited and decoded.
    link.SettingsCommand.Start(2);
    link.SettingsCommand.ReadNextPage();
    switch ((data[0] >> 1) & 3) {
    case 1:
        link.NumberListCommand.Start(quint16(profile.numberPages));
        link.NumberListCommand.ReadNextPage();
        break;
    case 2:
        link.HistoryCommand.Start(500);
        link.HistoryCommand.ReadNextPage();
        break;
    case 3:
        link.PasswordCheck.Login();
        break;
    }
    for (size_t i = 1; i < size; ++i)
        link.cm1ReceiveData(data[i]);
    return 0;
}
