#include "TableSetup.h"

#include "ProgramSettings.h"
#include "device/BuildProfile.h"
#include "device/SettingsChoices.h"
#include "device/StringGridModel.h"

#include <QStringList>

namespace {

const char* const kSettingsLabels[22] = {
    "1.Password",
    "2.SIM Card Phone No",
    "3.DIN1 Type",
    "4.DIN2 Type",
    "5.DIN1 Alarm Content",
    "6.DIN2 Alarm Content",
    "7.Auto Arm after authorized number call-in(0~999)",
    "8.Arm/Disarm after power on",
    "9.Relay Control Authorization",
    "10.Relay swtich ON timer(0~999, Unit:Second)",
    "11.When relay switch ON by authorized number,notify",
    "12.When relay switch OFF by authorized number,notify",
    "13.SMS content when relay ON",
    "14.SMS content when relay OFF",
    "15.Power source failure alarm delay(0~999,Unit:Min)",
    "16.Self-Check Report Interval(0-999,Unit:Hour)",
    "17.GPRS Data Upload Interval Time(0-9999,Unit:Min)",
    "18.Server IP Address",
    "19.Server Port(0-65535)",
    "20.GPRS APN",
    "21.GPRS User Name",
    "22.GPRS Password",
};

QStringList settingsDescriptions(const BuildProfile& profile) {
    const QString apn =
        QStringLiteral("Call mobile operator to ask the APN name if you need data function");
    const QString forty = QStringLiteral("Up to 40 characters");
    const QString notify = QStringLiteral("Default3:Admin Number;Caller Number");
    return {
        QStringLiteral("Default Password:") + ProgramSettings::defaultDevicePassword(),
        QStringLiteral("Up to 21 digits, supports country code"),
        QStringLiteral("Default:NO"),
        QStringLiteral("Default:NO"),
        forty,
        forty,
        profile.row7Description,
        QStringLiteral("Default:Disarm. System will alarm only on Arm status"),
        QStringLiteral("Default:Only authorized number(s) can call to control"),
        QStringLiteral("Default:0,means relay ON 0.5 seconds then OFF after call in"),
        notify,
        notify,
        forty,
        forty,
        QStringLiteral("Default:999,means no alarm.Setting as 000,alarm SMS once power failure."),
        QStringLiteral("Default:0,means no report"),
        QStringLiteral("Default:9999,disable.Setting as 0 means always on line"),
        QStringLiteral("Up to 32 characters"),
        QStringLiteral("Default:65535"),
        apn,
        apn,
        apn};
}

void setHeaders(StringGridModel& grid, const QStringList& headers) {
    for (int column = 0; column < headers.size(); ++column)
        grid.setCell(column, 0, headers[column]);
}

} // namespace

void TableSetup::setUpSettings(StringGridModel& grid, SettingsChoices& choices,
                               const BuildProfile& profile) {
    setHeaders(grid,
               {QStringLiteral("Items"), QStringLiteral("Content"), QStringLiteral("Description")});
    for (int row = 1; row <= 22; ++row)
        grid.setCell(0, row, QString::fromLatin1(kSettingsLabels[row - 1]));
    const QStringList descriptions = settingsDescriptions(profile);
    for (int row = 1; row <= 22; ++row)
        grid.setCell(2, row, descriptions[row - 1]);

    grid.setCell(1, 1, ProgramSettings::defaultDevicePassword());
    grid.setCell(1, 2, QString());
    choices.setIndex(SettingsChoices::Din1Type, 1);
    choices.setIndex(SettingsChoices::Din2Type, 1);
    grid.setCell(1, 5, QStringLiteral("Unauthorized door opened"));
    grid.setCell(1, 6, QStringLiteral("DIN2 Alarm"));
    grid.setCell(1, 7, QStringLiteral("10"));
    choices.setIndex(SettingsChoices::ArmAfterPowerOn, 0);
    choices.setIndex(SettingsChoices::RelayAuthorization, 1);
    grid.setCell(1, 10, QStringLiteral("0"));
    choices.setIndex(SettingsChoices::NotifyOn, 3);
    choices.setIndex(SettingsChoices::NotifyOff, 3);
    grid.setCell(1, 13, QStringLiteral("Relay ON"));
    grid.setCell(1, 14, QStringLiteral("Relay OFF"));
    grid.setCell(1, 15, QStringLiteral("999"));
    grid.setCell(1, 16, QStringLiteral("0"));
    grid.setCell(1, 17, QStringLiteral("9999"));
    grid.setCell(1, 19, QString());
}

void TableSetup::setUpNumberList(StringGridModel& grid, const BuildProfile& profile) {
    const int entries = profile.numberEntries;
    grid.setRows(entries + 1);
    setHeaders(grid, {QStringLiteral("Serial"), QStringLiteral("Authorized number"),
                      QStringLiteral("Start Date"), QStringLiteral("Start Time "),
                      QStringLiteral("End Date"), QStringLiteral("End Time"),
                      QStringLiteral("Always(V)"), QStringLiteral("Delete(V)")});
    for (int row = 1; row <= entries; ++row)
        grid.setCell(0, row, QString::number(row));
    for (int row = 1; row <= entries; ++row)
        grid.setCell(6, row, QStringLiteral("no"));
    for (int row = 1; row <= entries; ++row)
        grid.setCell(7, row, QStringLiteral("no"));
}

void TableSetup::setUpHistory(StringGridModel& grid) {
    setHeaders(grid, {QStringLiteral("Serial"), QStringLiteral("No."), QStringLiteral("Date"),
                      QStringLiteral("Time"), QStringLiteral("From"), QStringLiteral("Action"),
                      QStringLiteral("Executant"), QStringLiteral("Content")});
    for (int row = 1; row <= 1000; ++row)
        grid.setCell(0, row, QString::number(row));
}
