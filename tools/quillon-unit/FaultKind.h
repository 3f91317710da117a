#pragma once

// Ways a single answer can go wrong on request.
// Late holds the answer back and sends it just ahead of the next one; Short
// sends the first half of it and no more.
enum class FaultKind { None, Silent, Checksum, Refuse, Chunks, Garbage, Late, Short };
