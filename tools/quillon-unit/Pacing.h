#pragma once

// How every answer goes out when no fault says otherwise.
enum class Pacing { Immediate, Chunks, LineRate };
