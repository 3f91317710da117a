#pragma once

// Whether a compound file holds a workbook behind a password. FreeXL does not
// tell: it reads an encrypted .xls as garbage and finds no workbook in an
// encrypted .xlsx, whose package is a compound file too.
class XlsProtection {
public:
    static bool isProtected(const char* path);
};
