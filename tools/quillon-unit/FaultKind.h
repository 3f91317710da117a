#pragma once

// Ways a single answer can go wrong on request.
enum class FaultKind { None, Silent, Checksum, Refuse, Chunks, Garbage };
