// The order of software versions written into configuration texts:
// major, then minor, then patch.
#pragma once

namespace veltrin::config {

// True when major.minor.patch is below bound_major.bound_minor.bound_patch.
constexpr bool version_below(int major, int minor, int patch, int bound_major, int bound_minor, int bound_patch) {
  if (major != bound_major) return major < bound_major;
  if (minor != bound_minor) return minor < bound_minor;
  return patch < bound_patch;
}

}  // namespace veltrin::config
