#pragma once

#include "XlsCellFormat.h"

// Why a workbook cannot be read, as the reader program ends for it.
class XlsFailure {
public:
    explicit XlsFailure(int exitCode) : m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

    [[noreturn]] static void damaged() { throw XlsFailure(XlsCellFormat::kExitDamaged); }

private:
    int m_exitCode;
};
