// The digests of the software update, over libgcrypt: SHA-512 of an image
// file and MD5 of an extracted member.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t kSha512Bytes = 64;
using Sha512Digest = std::array<uint8_t, kSha512Bytes>;

// Makes libgcrypt ready once per process; false when the library is too old.
bool software_update_crypto_ready();

// The SHA-512 digest of the file's bytes; false when it cannot be read.
bool file_sha512(const std::string& path, Sha512Digest* digest);

// The MD5 digest of bytes as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view bytes);
