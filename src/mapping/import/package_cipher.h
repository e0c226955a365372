// The cipher of enciphered package members: AES-128 in CBC mode over the
// member padded to whole blocks, with the key and IV of the display's
// settings. The key and IV are never logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace veltrin::mapping {

struct PackageKey {
  static constexpr std::size_t kBytes = 16;
  std::string key;  // 16 bytes
  std::string iv;   // 16 printable characters
  // Both hold exactly 16 bytes.
  bool complete() const { return key.size() == kBytes && iv.size() == kBytes; }
};

// The size of a member of size bytes once padded: p = 16 - size % 16 bytes
// of value p are added, none when size is already a multiple of 16.
uint64_t padded_member_size(uint64_t size);
// Writes the padding bytes after the first size bytes of a buffer of
// padded_member_size(size) bytes.
void write_member_padding(std::span<uint8_t> padded, uint64_t size);
// The size without its padding: the last byte p counts when it is 1 to 15
// and the last p bytes all equal p; otherwise the whole size.
std::size_t unpadded_member_size(std::span<const uint8_t> member);
// True when the deciphered bytes begin "<?xml".
bool starts_as_xml(std::span<const uint8_t> member);

class PackageCipher {
 public:
  PackageCipher();
  ~PackageCipher();
  PackageCipher(const PackageCipher&) = delete;
  PackageCipher& operator=(const PackageCipher&) = delete;

  // Opens the cipher with the key; false when the key is not complete or
  // the library refuses it.
  bool open(const PackageKey& key);
  // Sets the IV again and enciphers or deciphers the bytes in place; false
  // when not open or the length is not a multiple of 16.
  bool encipher(std::span<uint8_t> bytes);
  bool decipher(std::span<uint8_t> bytes);

 private:
  struct Handle;
  bool restart_chain();
  std::unique_ptr<Handle> handle_;
  std::string iv_;
};

}  // namespace veltrin::mapping
