// The manifest "MANIFEST.MF" of a configuration package: lines of a key,
// ": " and a value. The configuration version is major * 65536 + minor *
// 256 + patch, each part 0 to 255.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrin::mapping {

inline constexpr char kPackageManifestName[] = "MANIFEST.MF";
// The first version whose ".xml" members are enciphered (2.0.0).
inline constexpr int32_t kEncipheredPackageVersion = 2 << 16;

std::string package_manifest_text(int32_t config_version);
// The version of the first "Terravo-Config-Version" line whose three parts
// read as numbers of 0 to 255; 0 when there is none.
int32_t parse_package_manifest(std::string_view text);

}  // namespace veltrin::mapping
