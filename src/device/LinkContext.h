#pragma once

struct BuildProfile;
class ByteWriter;
class DeviceSeam;
class Tprogressbar_ctrl;
class Tstatusbar_ctrl;

// What every command object of the device link works with.
struct LinkContext {
    DeviceSeam& seam;
    ByteWriter& port;
    const BuildProfile& profile;
    Tstatusbar_ctrl& status;
    Tprogressbar_ctrl& progress;
};
