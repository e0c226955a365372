#include "mapping/import/config_package.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "debuglog/debug_log.h"
#include "fieldmap/file_copy.h"
#include "geo/files/mmap_file.h"
#include "io/directory_reader.h"
#include "io/file_listing.h"
#include "io/temp_dir.h"
#include "io/zip_file.h"
#include "mapping/import/package_manifest.h"
#include "platform/clock.h"
#include "util/file_utils.h"

namespace veltrin::mapping {
namespace {

constexpr std::size_t kPackageXmlSuffixLength = 4;
// More than any manifest holds; the rest of a longer one is not read.
constexpr std::size_t kPackageManifestLimit = 64 * 1024;

std::string read_manifest_start(const std::string& path) {
  std::string text(kPackageManifestLimit, '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

bool write_manifest_file(const std::string& path, const std::string& text) {
  return g_file_set_contents(path.c_str(), text.data(), static_cast<gssize>(text.size()), nullptr) != FALSE;
}

bool names_xml_member(const std::string& name) {
  if (name.size() < kPackageXmlSuffixLength) return false;
  const std::string suffix = name.substr(name.size() - kPackageXmlSuffixLength);
  return g_ascii_strcasecmp(suffix.c_str(), ".xml") == 0;
}

bool is_regular_package_member(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool copy_whole_file(const std::string& source, const std::string& destination) {
  return copy_file_locked(source, destination, 0, nullptr, -1) == 1;
}

// Pads and enciphers the file in place.
bool encipher_file(const std::string& path, const PackageKey& key) {
  const uint64_t size = get_file_size(path);
  const uint64_t padded = padded_member_size(size);
  if (padded > UINT32_MAX) return false;
  PackageCipher cipher;
  if (!cipher.open(key)) return false;
  MmapFile mapping(path);
  if (padded > 0 && !mapping.map(static_cast<uint32_t>(padded))) return false;
  const std::span<uint8_t> bytes(static_cast<uint8_t*>(mapping.data()), padded);
  write_member_padding(bytes, size);
  return cipher.encipher(bytes);
}

// Deciphers the member in place and cuts its padding off; false when it
// cannot be deciphered or does not read as XML.
bool decipher_member(const std::string& path, PackageCipher* cipher) {
  std::size_t kept = 0;
  {
    MmapFile mapping(path);
    if (!mapping.map(0)) return false;
    const std::span<uint8_t> bytes(static_cast<uint8_t*>(mapping.data()), mapping.size());
    if (!cipher->decipher(bytes) || !starts_as_xml(bytes)) return false;
    kept = unpadded_member_size(bytes);
  }
  return ::truncate(path.c_str(), static_cast<off_t>(kept)) == 0;
}

}  // namespace

ConfigPackage::ConfigPackage(std::string path, int32_t config_version, PackageKey key)
    : path_(std::move(path)), config_version_(config_version), key_(std::move(key)) {
  if (config_version_ > 0) write_manifest();
}

bool ConfigPackage::write_manifest() {
  const io::TempDir work(kConfigPackageWorkFolder);
  if (!work.is_directory()) return false;
  const std::string manifest = path_join(work.path(), kPackageManifestName);
  if (!write_manifest_file(manifest, package_manifest_text(config_version_))) return false;
  return io::ZipFile(path_, io::ZipFile::ZIP_JUNK_PATHS).add(manifest);
}

int32_t ConfigPackage::config_version() {
  if (config_version_ > 0) return config_version_;
  const io::TempDir work(kConfigPackageWorkFolder);
  if (!work.is_directory()) return 0;
  if (!io::ZipFile(path_, 0).unzip_manifest(work.path())) return 0;
  config_version_ = parse_package_manifest(read_manifest_start(path_join(work.path(), kPackageManifestName)));
  return config_version_;
}

bool ConfigPackage::add_file(const std::string& file_path) {
  const std::string source = path_normalize(file_path);
  const io::TempDir work(kConfigPackageWorkFolder);
  if (!work.is_directory()) return false;
  io::ZipFile archive(path_, io::ZipFile::ZIP_JUNK_PATHS);
  if (config_version() < kEncipheredPackageVersion) return archive.add(source);

  if (!key_.complete()) {
    debug_printf(DLOG_TS "ConfigPackage: no package key is set, %s was not enciphered\n", get_current_time_us(),
                 source.c_str());
    return false;
  }
  const std::string copy = path_join(work.path(), path_basename(source));
  if (!copy_whole_file(source, copy) || !encipher_file(copy, key_)) return false;
  return archive.add(copy);
}

bool ConfigPackage::extract_to(const std::string& destination_folder) {
  const io::TempDir work(kConfigPackageWorkFolder);
  if (!work.is_directory()) return false;
  if (config_version() >= kEncipheredPackageVersion && !key_.complete()) {
    debug_printf(DLOG_TS "ConfigPackage: %s is enciphered and no package key is set; nothing imported\n",
                 get_current_time_us(), path_.c_str());
    return false;
  }
  if (!io::ZipFile(path_, 0).unzip(work.path())) return false;
  return extract_members(work.path(), destination_folder);
}

bool ConfigPackage::extract_members(const std::string& unpacked, const std::string& destination_folder) {
  const bool enciphered = config_version() >= kEncipheredPackageVersion;
  PackageCipher cipher;
  if (enciphered && !cipher.open(key_)) return false;

  bool result = true;
  io::DirectoryReader folder(unpacked);
  if (!folder.isOpen()) return false;
  while (const char* entry = folder.next()) {
    const std::string name = entry;
    if (!names_xml_member(name)) continue;
    const std::string member = path_join(unpacked, name);
    if (!is_regular_package_member(member)) {
      debug_printf(DLOG_TS "ConfigPackage: skipping %s of %s, not a regular file\n", get_current_time_us(),
                   name.c_str(), path_.c_str());
      result = false;
      continue;
    }
    if (enciphered && !decipher_member(member, &cipher)) {
      result = false;
      continue;
    }
    if (!copy_whole_file(member, path_join(destination_folder, name))) return false;
  }
  return result;
}

}  // namespace veltrin::mapping
