// A package's manifest and its enciphered members on any bytes: the version
// read is 0 or has parts of 0 to 255 and writes back to a manifest that
// reads the same; a member deciphers under a fixed key without harm, and
// its kept size never exceeds it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "mapping/import/package_cipher.h"
#include "mapping/import/package_manifest.h"

namespace {

const veltrin::mapping::PackageKey kFuzzKey{"0123456789ABCDEF", "fedcba9876543210"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t version = veltrin::mapping::parse_package_manifest(text);
  if (version < 0 || version > 0xFFFFFF) std::abort();
  if (version > 0 &&
      veltrin::mapping::parse_package_manifest(veltrin::mapping::package_manifest_text(version)) != version) {
    std::abort();
  }

  std::vector<uint8_t> member(data, data + size);
  veltrin::mapping::PackageCipher cipher;
  if (!cipher.open(kFuzzKey)) std::abort();
  const bool whole_blocks = size % 16 == 0;
  if (cipher.decipher(member) != whole_blocks) std::abort();
  if (veltrin::mapping::unpadded_member_size(member) > member.size()) std::abort();
  veltrin::mapping::starts_as_xml(member);
  return 0;
}
