// The fuzz targets linked into the one fuzzer binary (the build generates
// the table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fuzz {

struct Target {
  const char* name;
  int (*run)(const uint8_t* data, std::size_t size);
  // Null when the target needs no set-up.
  int (*initialize)(int* argc, char*** argv);
};

extern const std::span<const Target> kTargets;

}  // namespace fuzz
