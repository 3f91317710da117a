#pragma once

#include "Tsend_rec_command.h"

// The number-list transfer: eight 32-byte entries a page from 0x1000.
class TtelephoneSend : public Tsend_rec_command {
public:
    using Tsend_rec_command::Tsend_rec_command;

    void SendReadPage(int n);
    void ReadNextPage();
    void SendWritePage(int n);
    void WriteNextPage();
    void DecodePage();
    bool ValidateBeforeSave();

protected:
    quint32 pageAddress(int n) const override;

private:
    void armReceiveTimeout();
    void convertAllPages() const;
};
