#include "util/crypto_library.h"

#include <gcrypt.h>

namespace {

constexpr char kCryptoLibraryVersion[] = "1.8.0";

bool initialise_crypto_library() {
  if (gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P) != 0) return true;
  if (gcry_check_version(kCryptoLibraryVersion) == nullptr) return false;
  gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
  gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  return true;
}

}  // namespace

bool crypto_library_ready() {
  static const bool ready = initialise_crypto_library();
  return ready;
}
