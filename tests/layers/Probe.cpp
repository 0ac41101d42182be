// Compiled with a layer's own include path: PROBE_HEADER names a header of another layer.
#include PROBE_HEADER
