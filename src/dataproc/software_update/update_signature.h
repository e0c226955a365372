// The signature file beside an update image ("<image name>.sig"): the
// Ed25519 signature in hexadecimal on the first line, the check line on the
// second. The signature covers the image's SHA-512 digest (64 bytes)
// followed by the check line's bytes, and is checked against the public key
// of the setting software_update_public_key.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dataproc/software_update/update_digest.h"

inline constexpr std::size_t kUpdateSignatureBytes = 64;
inline constexpr std::size_t kUpdatePublicKeyBytes = 32;
// Two lines: 128 digits, a check line of at most kUpdateCheckLineLimit (two
// fields of at most 99 characters and the blanks between), line ends.
inline constexpr std::size_t kUpdateSignatureFileLimit = 512;
inline constexpr std::size_t kUpdateCheckLineLimit = 200;
inline constexpr char kUpdateSignatureSuffix[] = ".sig";

struct UpdateSignature {
  std::array<uint8_t, kUpdateSignatureBytes> signature{};
  std::string check_line;
};

// The text of a signature file: exactly 128 hexadecimal digits, a line end
// ("\n" or "\r\n"), a non-empty check line of printable characters and at
// most one line end after it. False for anything else, *signature then
// unchanged.
bool parse_update_signature(std::string_view text, UpdateSignature* signature);

// Reads and parses the file; false when it is missing, longer than
// kUpdateSignatureFileLimit or damaged.
bool read_update_signature(const std::string& path, UpdateSignature* signature);

// Whether the signature is valid for digest and the check line under the
// public key given as 64 hexadecimal digits (the encoded Ed25519 point);
// false for a key of any other form, so an empty key refuses every image,
// and for a key that is not a point of the curve libgcrypt can compute with.
// No key or signature ends the process.
bool update_signature_valid(const std::string& public_key_hex, const Sha512Digest& digest,
                            const UpdateSignature& signature);
