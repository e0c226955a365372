#include "dataproc/software_update/update_signature.h"

#include <gcrypt.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "util/hex_bytes.h"

namespace {

constexpr std::size_t kUpdateSignatureDigits = kUpdateSignatureBytes * 2;
constexpr std::size_t kUpdateSignatureHalf = kUpdateSignatureBytes / 2;

struct UpdateSexpRelease {
  void operator()(gcry_sexp_t sexp) const { gcry_sexp_release(sexp); }
};
using Sexp = std::unique_ptr<gcry_sexp, UpdateSexpRelease>;

struct UpdateMpiRelease {
  void operator()(gcry_mpi_t mpi) const { gcry_mpi_release(mpi); }
};
using Mpi = std::unique_ptr<gcry_mpi, UpdateMpiRelease>;

struct UpdatePointRelease {
  void operator()(gcry_mpi_point_t point) const { gcry_mpi_point_release(point); }
};
using Point = std::unique_ptr<gcry_mpi_point, UpdatePointRelease>;

struct UpdateContextRelease {
  void operator()(gcry_ctx_t context) const { gcry_ctx_release(context); }
};
using Context = std::unique_ptr<gcry_context, UpdateContextRelease>;

// libgcrypt 1.10 aborts the process in its Ed25519 field arithmetic when a
// coordinate of the key's point fills fewer machine words (its limbs, an
// unsigned long each) than the field: 0, 1 or 2 as in the neutral point,
// the point (0, -1) encoded ec ff .. ff 7f, or points with a small x. A
// coordinate needs more bits than this.
constexpr unsigned kShortCoordinateBits = 256 - CHAR_BIT * sizeof(unsigned long);

struct SignatureFileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Takes one line of text off the front: the line without its end, and
// whether a line end followed.
std::string_view take_signature_line(std::string_view* text, bool* ended) {
  const std::size_t end = text->find('\n');
  *ended = end != std::string_view::npos;
  std::string_view line = text->substr(0, end);
  text->remove_prefix(*ended ? end + 1 : text->size());
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool printable_signature_line(std::string_view line) {
  for (const char c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  }
  return true;
}

// The key as libgcrypt documents an Ed25519 public key: the 32 bytes of the
// encoded point, taken with the eddsa flag. Null when it cannot be built.
Sexp update_key_sexp(const std::array<uint8_t, kUpdatePublicKeyBytes>& key) {
  gcry_sexp_t raw = nullptr;
  if (gcry_sexp_build(&raw, nullptr, "(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))",
                      static_cast<int>(key.size()), key.data()) != 0) {
    return nullptr;
  }
  return Sexp(raw);
}

bool full_width_coordinate(gcry_mpi_t coordinate, gcry_mpi_t prime) {
  return gcry_mpi_cmp(coordinate, prime) < 0 && gcry_mpi_get_nbits(coordinate) > kShortCoordinateBits;
}

// Whether libgcrypt decodes the key to a point of the curve whose
// coordinates it can compute with; any other key is refused before a
// verification could abort the process.
bool update_key_usable(gcry_sexp_t key) {
  gcry_ctx_t raw = nullptr;
  if (gcry_mpi_ec_new(&raw, key, nullptr) != 0) return false;
  const Context context(raw);
  const Point point(gcry_mpi_ec_get_point("q", context.get(), 1));
  const Mpi prime(gcry_mpi_ec_get_mpi("p", context.get(), 1));
  if (point == nullptr || prime == nullptr) return false;
  const Mpi x(gcry_mpi_new(0));
  const Mpi y(gcry_mpi_new(0));
  if (gcry_mpi_ec_get_affine(x.get(), y.get(), point.get(), context.get()) != 0) return false;
  return full_width_coordinate(x.get(), prime.get()) && full_width_coordinate(y.get(), prime.get()) &&
         gcry_mpi_ec_curve_point(point.get(), context.get()) != 0;
}

}  // namespace

bool parse_update_signature(std::string_view text, UpdateSignature* signature) {
  if (text.size() > kUpdateSignatureFileLimit) return false;
  bool ended = false;
  const std::string_view digits = take_signature_line(&text, &ended);
  if (!ended || digits.size() != kUpdateSignatureDigits) return false;
  UpdateSignature parsed;
  if (!parse_hex_digits(digits, parsed.signature)) return false;
  const std::string_view check_line = take_signature_line(&text, &ended);
  if (check_line.empty() || check_line.size() > kUpdateCheckLineLimit || !printable_signature_line(check_line))
    return false;
  if (!text.empty()) return false;
  parsed.check_line = std::string(check_line);
  *signature = std::move(parsed);
  return true;
}

bool read_update_signature(const std::string& path, UpdateSignature* signature) {
  const std::unique_ptr<std::FILE, SignatureFileClose> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  std::vector<char> bytes(kUpdateSignatureFileLimit + 1);
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get()) != 0 || got > kUpdateSignatureFileLimit) return false;
  return parse_update_signature(std::string_view(bytes.data(), got), signature);
}

bool update_signature_valid(const std::string& public_key_hex, const Sha512Digest& digest,
                            const UpdateSignature& signature) {
  std::array<uint8_t, kUpdatePublicKeyBytes> key{};
  if (!parse_hex_digits(public_key_hex, key) || !software_update_crypto_ready()) return false;
  const Sexp key_sexp = update_key_sexp(key);
  if (key_sexp == nullptr || !update_key_usable(key_sexp.get())) return false;
  std::vector<uint8_t> message(digest.begin(), digest.end());
  message.insert(message.end(), signature.check_line.begin(), signature.check_line.end());

  gcry_sexp_t raw = nullptr;
  if (gcry_sexp_build(&raw, nullptr, "(sig-val (eddsa (r %b) (s %b)))", static_cast<int>(kUpdateSignatureHalf),
                      signature.signature.data(), static_cast<int>(kUpdateSignatureHalf),
                      signature.signature.data() + kUpdateSignatureHalf) != 0) {
    return false;
  }
  const Sexp signature_sexp(raw);
  raw = nullptr;
  if (gcry_sexp_build(&raw, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                      static_cast<int>(message.size()), message.data()) != 0) {
    return false;
  }
  const Sexp data_sexp(raw);
  return gcry_pk_verify(signature_sexp.get(), data_sexp.get(), key_sexp.get()) == 0;
}
