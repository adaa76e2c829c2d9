#pragma once
// What a JPEG file's markers tell before it is decoded, read as the decoder's marker reader reads
// them: fill bytes before a marker skipped, a scan's coded data running to the next marker that
// is neither a stuffed 0xFF nor a restart marker.
#include <cstddef>

namespace engine::picture_formats {

// Whether an Adobe APP14 segment stands among the segments before the first scan, as the decoder
// itself looks for it (the "Adobe" identifier and at least 12 bytes of data).
bool has_adobe_marker(const unsigned char* data, size_t size);

// True when the bytes end, without an end-of-image marker, inside or after the coded data of
// scans that between them carry the whole picture: every component in a sequential file, every
// coefficient of every component down to its last bit in a progressive one. Whether the last
// scan's coded data is whole only the decoder can tell.
bool only_end_marker_missing(const unsigned char* data, size_t size);

}  // namespace engine::picture_formats
