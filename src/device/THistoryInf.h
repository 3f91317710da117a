#pragma once

#include "Tsend_rec_command.h"

// The history transfer: two 128-byte records a page, 500 pages.
class THistoryInf : public Tsend_rec_command {
public:
    using Tsend_rec_command::Tsend_rec_command;

    void SendReadPage(int n);
    void ReadNextPage();
    void DecodePage();
    void CompactRows();
    void FilterRecords();

protected:
    quint32 pageAddress(int n) const override;
};
