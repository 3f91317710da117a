#pragma once

#include "Tsend_rec_command.h"

#include <QByteArray>

// The settings transfer: pages 1 and 2 at 0x0000 and 0x0100.
class TBasicInf : public Tsend_rec_command {
public:
    using Tsend_rec_command::Tsend_rec_command;

    void SendReadPage(int n);
    void ReadNextPage();
    void SendWritePage(int n);
    void WriteNextPage();
    void DecodePage();
    void EncodePage1();
    void EncodePage2();

protected:
    quint32 pageAddress(int n) const override { return quint32(n - 1) * 0x100; }

private:
    QByteArray m_userNameHead;
};
