// The package cipher's key and IV as the display settings hold them.
#pragma once

#include "mapping/import/package_cipher.h"

struct DisplayConfig;

namespace veltrin::mapping {

// Both empty unless the settings hold a whole key and a whole IV.
PackageKey package_key_of(const DisplayConfig& settings);
// The same of the settings in force, read under their lock.
PackageKey package_key_setting();

}  // namespace veltrin::mapping
