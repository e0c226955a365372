// The signature file of an update image on any bytes. An accepted file has a
// bounded printable check line, writes back to a text that reads the same,
// and its signature is checked under a fixed key without harm; its check
// line, when it parses, has fields within their limits.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dataproc/software_update/update_image_check.h"
#include "dataproc/software_update/update_signature.h"
#include "util/hex_bytes.h"

namespace {

// The encoding of the curve's base point: a valid public key.
constexpr char kFixedKey[] = "5866666666666666666666666666666666666666666666666666666666666666";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  UpdateSignature signature;
  if (!parse_update_signature(text, &signature)) return 0;
  if (signature.check_line.empty() || signature.check_line.size() > kUpdateCheckLineLimit) std::abort();
  for (const char c : signature.check_line) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) std::abort();
  }
  UpdateSignature again;
  if (!parse_update_signature(hex_digits(signature.signature) + "\n" + signature.check_line + "\n", &again) ||
      again.signature != signature.signature || again.check_line != signature.check_line) {
    std::abort();
  }
  Sha512Digest digest{};
  digest.fill(0x11);
  update_signature_valid(kFixedKey, digest, signature);
  UpdateCheckLine check;
  if (parse_update_check_line(signature.check_line, &check) &&
      (check.md5.size() != 32 || check.member.empty() || check.member.size() > kCheckLineFieldLimit)) {
    std::abort();
  }
  return 0;
}
