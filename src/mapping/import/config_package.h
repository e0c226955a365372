// ConfigPackage: a zip archive (".terravo") carrying prescription files
// (".xml") with a manifest that states its configuration version; from
// version 2.0.0 on every ".xml" member is enciphered (package_cipher.h).
// Work files go to temporary folders under "./mapping".
#pragma once

#include <cstdint>
#include <string>

#include "mapping/import/package_cipher.h"

namespace veltrin::mapping {

inline constexpr char kConfigPackageWorkFolder[] = "./mapping";

class ConfigPackage {
 public:
  // With a version above 0 the manifest of that version is added to the
  // archive at once; a package to be read is made with version 0.
  ConfigPackage(std::string path, int32_t config_version, PackageKey key);

  // The version given, or else the one read from the manifest (0: none).
  int32_t config_version();
  // Adds one file under its base name, enciphered when the version asks
  // for it; false when the zip tool failed or the file could not be
  // enciphered (no key set among the reasons).
  bool add_file(const std::string& file_path);
  // Copies the ".xml" members, deciphered and without their padding where
  // the version asks for it, into the folder; false when any member was
  // left out. An enciphered package without a key set copies nothing.
  bool extract_to(const std::string& destination_folder);

 private:
  bool write_manifest();
  bool extract_members(const std::string& unpacked, const std::string& destination_folder);

  std::string path_;
  int32_t config_version_;
  PackageKey key_;
};

}  // namespace veltrin::mapping
