// Compiled with one library's include roots and a header of a layer above it.
#include PROBE_HEADER
