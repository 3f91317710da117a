#pragma once

class DeviceSeam;
class Tstatusbar_ctrl;

// The history tab's "Filter": keeps the records strictly inside the pickers'
// span, sorted by date and time, in place of what the table held.
class HistoryFilter {
public:
    static void FilterRecords(DeviceSeam& seam, Tstatusbar_ctrl& status);
};
