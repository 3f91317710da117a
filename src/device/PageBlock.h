#pragma once

#include <QtGlobal>

#include <array>

// One 256-byte block of the unit's memory, the unit of every transfer.
constexpr int PageSize = 256;
using PageBlock = std::array<quint8, PageSize>;
