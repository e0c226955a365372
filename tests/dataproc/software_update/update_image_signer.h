// Test helper: an Ed25519 key pair of the test's own, made with libgcrypt,
// that signs update images as the maker would, and small tar images.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "dataproc/software_update/update_digest.h"

class UpdateImageSigner {
 public:
  // Draws key pairs until the public key's 32 bytes are wanted (any when
  // wanted is empty).
  using KeyWanted = std::function<bool(std::span<const uint8_t> public_key)>;
  explicit UpdateImageSigner(const KeyWanted& wanted = {});
  ~UpdateImageSigner();
  UpdateImageSigner(const UpdateImageSigner&) = delete;
  UpdateImageSigner& operator=(const UpdateImageSigner&) = delete;

  // The public key as 64 hexadecimal digits.
  const std::string& public_key_hex() const { return public_key_hex_; }
  // The 128 hexadecimal digits of the signature of digest and check line.
  std::string signature_hex(const Sha512Digest& digest, const std::string& check_line) const;
  // The text of the ".sig" file of the image file with that check line.
  std::string signature_file_text(const std::string& image_path, const std::string& check_line) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
  std::string public_key_hex_;
};

// Writes a tar archive at image_path holding one member with these bytes
// (made with tar in a folder of its own beside the image).
void write_tar_image(const std::string& image_path, const std::string& member, const std::string& bytes);

// The check line of a member with these bytes: "<md5>  <member>".
std::string check_line_for(const std::string& member, const std::string& bytes);
