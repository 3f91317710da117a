#pragma once

struct BuildProfile;
class ByteWriter;
class DeviceSeam;
class Tpasswordverify;
class Tprogressbar_ctrl;
class Tstatusbar_ctrl;

// What every command object of the device link works with.
struct LinkContext {
    DeviceSeam& seam;
    ByteWriter& port;
    const BuildProfile& profile;
    Tstatusbar_ctrl& status;
    Tprogressbar_ctrl& progress;
    // The one login, once it exists: every new operation ends a login still waiting.
    Tpasswordverify* login = nullptr;
};
