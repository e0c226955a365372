// Keeping a damaged file aside under a dated name beside it, so that a new
// file can take its place while the old bytes stay for a look later.
#pragma once

#include <cstdint>
#include <string>

// Moves the regular file at path to path + ".damaged-YYYYMMDD_HHMMSS" (the
// wall time wall_us in UTC; "-2", "-3", ... up to "-99" follow for more in
// the same second, so no kept copy is ever replaced). Returns that name, or
// empty when the file stays where it is: not a regular file (a link is
// none), every name of the second taken, or the move failed.
std::string keep_damaged_file_aside(const std::string& path, int64_t wall_us);
