/*
 * Computes the update's digests with libgcrypt, making the library ready before each use. A file
 * is hashed in chunks, so a large image never has to fit in memory, while the MD5 takes bytes
 * already in memory.
 */
#include "dataproc/software_update/update_digest.h"

#include <gcrypt.h>

#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "util/crypto_library.h"
#include "util/hex_bytes.h"

namespace {

constexpr std::size_t kUpdateDigestChunk = 64 * 1024;
constexpr std::size_t kUpdateMd5Bytes = 16;

struct DigestFileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct UpdateDigestClose {
  void operator()(gcry_md_hd_t digest) const { gcry_md_close(digest); }
};

}  // namespace

bool software_update_crypto_ready() { return crypto_library_ready(); }

bool file_sha512(const std::string& path, Sha512Digest* digest) {
  if (!software_update_crypto_ready()) return false;
  const std::unique_ptr<std::FILE, DigestFileClose> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  gcry_md_hd_t raw = nullptr;
  if (gcry_md_open(&raw, GCRY_MD_SHA512, 0) != 0) return false;
  const std::unique_ptr<gcry_md_handle, UpdateDigestClose> hash(raw);
  std::vector<char> chunk(kUpdateDigestChunk);
  std::size_t got = 0;
  // A file of 150000 bytes is hashed as 65536, 65536 and 18928 bytes.
  while ((got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0)
    gcry_md_write(hash.get(), chunk.data(), got);
  // fread returns 0 at the end and on an error alike; without this test a partly read file would
  // yield a digest.
  if (std::ferror(file.get()) != 0) return false;
  const unsigned char* value = gcry_md_read(hash.get(), GCRY_MD_SHA512);
  if (value == nullptr) return false;
  std::copy(value, value + kSha512Bytes, digest->begin());
  return true;
}

std::string md5_hex(std::string_view bytes) {
  std::array<uint8_t, kUpdateMd5Bytes> digest{};
  // The empty string cannot equal a parsed check line's 32 digits, so verify_update_image fails.
  if (!software_update_crypto_ready()) return {};
  gcry_md_hash_buffer(GCRY_MD_MD5, digest.data(), bytes.data(), bytes.size());
  return hex_digits(digest);
}
