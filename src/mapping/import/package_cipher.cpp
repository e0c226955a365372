#include "mapping/import/package_cipher.h"

#include <gcrypt.h>

#include <algorithm>

#include "util/crypto_library.h"

namespace veltrin::mapping {
namespace {

constexpr uint64_t kPackageBlock = 16;
constexpr char kXmlStart[] = "<?xml";
constexpr std::size_t kXmlStartLength = sizeof(kXmlStart) - 1;

}  // namespace

struct PackageCipher::Handle {
  gcry_cipher_hd_t cipher = nullptr;
  ~Handle() {
    if (cipher != nullptr) gcry_cipher_close(cipher);
  }
};

uint64_t padded_member_size(uint64_t size) {
  const uint64_t rest = size % kPackageBlock;
  return rest == 0 ? size : size + (kPackageBlock - rest);
}

void write_member_padding(std::span<uint8_t> padded, uint64_t size) {
  const auto pad = static_cast<uint8_t>(padded.size() - size);
  std::fill(padded.begin() + static_cast<std::ptrdiff_t>(size), padded.end(), pad);
}

std::size_t unpadded_member_size(std::span<const uint8_t> member) {
  if (member.empty()) return 0;
  const uint8_t pad = member.back();
  if (pad == 0 || pad >= kPackageBlock || pad > member.size()) return member.size();
  const auto tail = member.last(pad);
  if (!std::all_of(tail.begin(), tail.end(), [pad](uint8_t b) { return b == pad; })) return member.size();
  return member.size() - pad;
}

bool starts_as_xml(std::span<const uint8_t> member) {
  return member.size() >= kXmlStartLength && std::equal(kXmlStart, kXmlStart + kXmlStartLength, member.begin());
}

PackageCipher::PackageCipher() = default;
PackageCipher::~PackageCipher() = default;

bool PackageCipher::open(const PackageKey& key) {
  handle_.reset();
  if (!key.complete() || !crypto_library_ready()) return false;
  auto handle = std::make_unique<Handle>();
  if (gcry_cipher_open(&handle->cipher, GCRY_CIPHER_AES128, GCRY_CIPHER_MODE_CBC, 0) != 0) return false;
  if (gcry_cipher_setkey(handle->cipher, key.key.data(), key.key.size()) != 0) return false;
  handle_ = std::move(handle);
  iv_ = key.iv;
  return true;
}

bool PackageCipher::restart_chain() {
  return handle_ != nullptr && gcry_cipher_setiv(handle_->cipher, iv_.data(), iv_.size()) == 0;
}

bool PackageCipher::encipher(std::span<uint8_t> bytes) {
  if (bytes.size() % kPackageBlock != 0 || !restart_chain()) return false;
  return gcry_cipher_encrypt(handle_->cipher, bytes.data(), bytes.size(), nullptr, 0) == 0;
}

bool PackageCipher::decipher(std::span<uint8_t> bytes) {
  if (bytes.size() % kPackageBlock != 0 || !restart_chain()) return false;
  return gcry_cipher_decrypt(handle_->cipher, bytes.data(), bytes.size(), nullptr, 0) == 0;
}

}  // namespace veltrin::mapping
