// The pairing key file: random bytes from the TLS library, staged writes.
#include "companion/link/pairing_key_store.h"

#include <fcntl.h>
#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include "config/storage/staged_file.h"

namespace veltrin::mfi {
namespace {

// The bytes of the key file; wiped when it goes.
struct KeyBytes {
  std::array<uint8_t, PairingKey::kSize> bytes{};
  // Uses explicit_bzero because a plain memset on memory about to go out of scope may be optimised
  // away.
  ~KeyBytes() { explicit_bzero(bytes.data(), bytes.size()); }
};

}  // namespace

PairingKeyStore::PairingKeyStore(std::string path) : path_(std::move(path)) {}

const std::shared_ptr<PairingKeyStore>& PairingKeyStore::program() {
  // Function-local static: set up once even if several threads call first, and every caller shares
  // the same change counters.
  static const std::shared_ptr<PairingKeyStore> store = std::make_shared<PairingKeyStore>(kProgramPath);
  return store;
}

bool PairingKeyStore::make() {
  KeyBytes made;
  if (gnutls_rnd(GNUTLS_RND_KEY, made.bytes.data(), made.bytes.size()) != 0) return false;
  ThreadComm::StagedFile staged(path_ + ".temp", path_);
  if (!staged.open(true, true)) return false;
  const int fd = staged.descriptor();
  const std::string_view bytes(reinterpret_cast<const char*>(made.bytes.data()), made.bytes.size());
  // The steps short-circuit, so commit() runs only after the bytes were written and finish()
  // succeeded, and a failure returns before the change is counted.
  if (fd < 0 || !ThreadComm::write_bytes(fd, bytes) || !staged.finish() || !staged.commit()) return false;
  changes_.fetch_add(1);
  return true;
}

std::optional<PairingKey> PairingKeyStore::key() const {
  // O_NOFOLLOW makes a symbolic link at this path fail to open, which reads as no key.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  KeyBytes read_bytes;
  struct stat status {};
  // Checks the open descriptor rather than the path, so the file measured is the file read.
  bool whole = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
               status.st_size == static_cast<off_t>(PairingKey::kSize);
  std::size_t got = 0;
  // A read may return less than asked: 20 bytes first, then the loop asks for the other 12. End of
  // file before 32 bytes means no key.
  while (whole && got < PairingKey::kSize) {
    const ssize_t n = ::read(fd, read_bytes.bytes.data() + got, PairingKey::kSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
    } else {
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return PairingKey(read_bytes.bytes);
}

std::string PairingKeyStore::hex() const {
  const std::optional<PairingKey> stored = key();
  return stored ? stored->hex() : std::string();
}

bool PairingKeyStore::clear() {
  const bool removed = ::unlink(path_.c_str()) == 0;
  // A file that was already missing is success but no change: make(), clear(), clear() gives
  // changes 2 and clearings 1.
  if (!removed && errno != ENOENT) return false;
  if (removed) {
    changes_.fetch_add(1);
    clearings_.fetch_add(1);
  }
  return true;
}

}  // namespace veltrin::mfi
