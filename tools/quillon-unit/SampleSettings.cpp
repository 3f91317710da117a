/*
 * Writes both 256-byte settings pages at the start of memory, each from erased bytes so unwritten
 * gaps read 0xFF. In the current layout the user name straddles the pages: its first two
 * characters end page 1 at offset 254, and the rest opens page 2.
 */
#include "SampleSettings.h"

#include "FieldWriter.h"

#include <string>

namespace {
constexpr std::size_t MessageWidth = 40;
const std::string UserName = "quillon";
const std::string GprsPassword = "s3cret";
// "门被打开" ("door opened") in GBK.
const std::string DoorOpenedGbk = "\xC3\xC5\xB1\xBB\xB4\xF2\xBF\xAA";
} // namespace

void SampleSettings::writeTo(UnitMemory& memory, const MemoryLayout& layout) {
    writePage1(memory, layout);
    writePage2(memory, layout);
}

void SampleSettings::writePage1(UnitMemory& memory, const MemoryLayout& layout) {
    FieldWriter page(MemoryLayout::PageSize, UnitMemory::Erased);
    // Four characters in a width of four leave no room for a terminator.
    page.terminated(0, 4, "7095");
    page.terminated(4, 22, "+8613812345678");
    page.put(26, {0, 1});
    page.terminated(28, MessageWidth, "Door 1 opened");
    page.terminated(68, MessageWidth, DoorOpenedGbk);
    page.number16(108, 30);
    page.put(110, {0, 1});
    page.number16(112, 5);
    page.number16(114, 5);
    page.put(116, {2, 1});
    page.terminated(118, MessageWidth, "Relay ON");
    page.terminated(158, MessageWidth, "Relay OFF");
    page.number16(198, 60);
    page.number16(200, 2);
    page.number16(202, 24);
    // No terminator is written, so the 0xFF fill after the text marks its end; the same holds at
    // offset 238.
    page.put(204, "192.168.1.100");
    page.number16(236, 8080);
    page.put(238, "internet");
    if (!layout.isLegacy())
        page.put(254, UserName.substr(0, 2));
    memory.store(MemoryLayout::SettingsBase, page.bytes());
}

// The current firmware continues the user name here; the earlier one keeps it whole.
void SampleSettings::writePage2(UnitMemory& memory, const MemoryLayout& layout) {
    FieldWriter page(MemoryLayout::PageSize, UnitMemory::Erased);
    if (layout.isLegacy()) {
        page.put(0, UserName);
        page.put(17, GprsPassword);
    } else {
        page.put(0, UserName.substr(2));
        page.put(14, GprsPassword);
    }
    // Page 2 lies at 0x100, right after page 1.
    memory.store(MemoryLayout::SettingsBase + MemoryLayout::PageSize, page.bytes());
}
