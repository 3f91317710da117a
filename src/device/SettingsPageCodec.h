#pragma once

#include "PageBlock.h"

#include <QByteArray>
#include <QString>

struct BuildProfile;
class SettingsChoices;
class StringGridModel;

// Settings pages 1 (address 0x0000) and 2 (0x0100) to and from the settings
// table (column 1 of rows 1..22) and the six choice indexes.
class SettingsPageCodec {
public:
    // Fills the rows of page 1 and the choices; returns the raw bytes of the GPRS
    // user name's head (page 1 bytes 254..255 up to the first 0xFF) so that page 2
    // can join a double-byte character split across the two pages. Empty for the
    // legacy layout, whose page 1 does not carry the name.
    static QByteArray decodePage1(const PageBlock& page, StringGridModel& grid,
                                  SettingsChoices& choices, const BuildProfile& profile);
    static void decodePage2(const PageBlock& page, const QByteArray& userNameHead,
                            StringGridModel& grid, const BuildProfile& profile);

    // Throws ConversionError for a number row that is not an integer.
    static PageBlock encodePage1(const StringGridModel& grid, const SettingsChoices& choices,
                                 const BuildProfile& profile);
    static PageBlock encodePage2(const StringGridModel& grid, const BuildProfile& profile);

    // Two bytes given as four hex digits, as text of the ANSI code page.
    static QString HexPairToChar(const QString& fourHexDigits);
};
