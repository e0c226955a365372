/*
 * Makes throwaway Ed25519 key pairs with libgcrypt and signs update images with them. The
 * constructor draws the pair and keeps its private half and the public key's hex digits;
 * signature_file_text hashes an image and passes the digest to signature_hex, which signs it
 * together with the check line. The free functions at the end build a matching image and check
 * line. Library failures surface as gtest expectations, so they mark the running test instead of
 * throwing.
 */
#include "dataproc/software_update/update_image_signer.h"

#include <gcrypt.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "support/temp_dir.h"
#include "util/command_output.h"
#include "util/hex_bytes.h"

namespace {

constexpr std::size_t kHalfSignatureBytes = 32;

// The bytes of the token's value in sexp, left-padded to width.
std::vector<uint8_t> token_bytes(gcry_sexp_t sexp, const char* token, std::size_t width) {
  gcry_sexp_t found = gcry_sexp_find_token(sexp, token, 0);
  std::vector<uint8_t> bytes;
  if (found == nullptr) return bytes;
  std::size_t length = 0;
  // The pointer leads into found, so the bytes have to be copied before found is released.
  const char* data = gcry_sexp_nth_data(found, 1, &length);
  // With width 32 a 31-byte value gains one zero in front; width 0 adds none.
  bytes.assign(width > length ? width - length : 0, 0);
  bytes.insert(bytes.end(), data, data + length);
  gcry_sexp_release(found);
  return bytes;
}

}  // namespace

struct UpdateImageSigner::Keys {
  gcry_sexp_t pair = nullptr;
  gcry_sexp_t secret = nullptr;
};

UpdateImageSigner::UpdateImageSigner(const KeyWanted& wanted) : keys_(std::make_unique<Keys>()) {
  EXPECT_TRUE(software_update_crypto_ready());
  gcry_sexp_t parameters = nullptr;
  EXPECT_EQ(gcry_sexp_build(&parameters, nullptr, "(genkey (ecc (curve Ed25519) (flags eddsa)))"), 0u);
  std::vector<uint8_t> q;
  // q starts empty, so at least one pair is drawn; without a predicate the first one is kept.
  while (q.empty() || (wanted && !wanted(q))) {
    // Frees the pair just turned down before its pointer is overwritten; on the first pass it is
    // still null.
    gcry_sexp_release(keys_->pair);
    EXPECT_EQ(gcry_pk_genkey(&keys_->pair, parameters), 0u);
    gcry_sexp_t public_key = gcry_sexp_find_token(keys_->pair, "public-key", 0);
    q = token_bytes(public_key, "q", 0);
    gcry_sexp_release(public_key);
  }
  gcry_sexp_release(parameters);
  // The token search returns an object of its own, hence the separate release in the destructor.
  keys_->secret = gcry_sexp_find_token(keys_->pair, "private-key", 0);
  public_key_hex_ = hex_digits(q);
}

UpdateImageSigner::~UpdateImageSigner() {
  gcry_sexp_release(keys_->secret);
  gcry_sexp_release(keys_->pair);
}

std::string UpdateImageSigner::signature_hex(const Sha512Digest& digest, const std::string& check_line) const {
  // The signed message is the 64 digest bytes followed directly by the check line, without a
  // newline between or after.
  std::vector<uint8_t> message(digest.begin(), digest.end());
  message.insert(message.end(), check_line.begin(), check_line.end());
  gcry_sexp_t data = nullptr;
  EXPECT_EQ(gcry_sexp_build(&data, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                            static_cast<int>(message.size()), message.data()),
            0u);
  gcry_sexp_t signature = nullptr;
  EXPECT_EQ(gcry_pk_sign(&signature, data, keys_->secret), 0u);
  std::vector<uint8_t> bytes = token_bytes(signature, "r", kHalfSignatureBytes);
  const std::vector<uint8_t> s = token_bytes(signature, "s", kHalfSignatureBytes);
  bytes.insert(bytes.end(), s.begin(), s.end());
  gcry_sexp_release(signature);
  gcry_sexp_release(data);
  return hex_digits(bytes);
}

std::string UpdateImageSigner::signature_file_text(const std::string& image_path, const std::string& check_line) const {
  Sha512Digest digest{};
  EXPECT_TRUE(file_sha512(image_path, &digest));
  return signature_hex(digest, check_line) + "\n" + check_line + "\n";
}

void write_tar_image(const std::string& image_path, const std::string& member, const std::string& bytes) {
  TempDir content;
  write_file_text(content.file(member), bytes);
  // "--" keeps a member name that begins with a dash from being read as an option. A failed ASSERT
  // leaves just this function; the calling test runs on.
  ASSERT_EQ(run_command({"tar", "-c", "-f", image_path, "-C", content.path(), "--", member}), 0);
}

std::string check_line_for(const std::string& member, const std::string& bytes) {
  return md5_hex(bytes) + "  " + member;
}
