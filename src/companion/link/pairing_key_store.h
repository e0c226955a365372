// PairingKeyStore: the pairing key kept in one file ("./config/
// companion_pairing.key" for the program): its 32 raw bytes, mode 0600,
// replaced as a whole through a temporary file in the same folder. A file of
// any other size counts as no key. The file is in no backup, export or
// support package: those copy only the files they name.
//
// make() and clear() count as changes, which the companion server follows:
// a change restarts its listener, and a clearing closes every connection.
// Callable from any thread; make() and clear() are not meant to race.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "companion/link/pairing_key.h"

namespace veltrin::mfi {

class PairingKeyStore {
 public:
  static constexpr char kProgramPath[] = "./config/companion_pairing.key";

  explicit PairingKeyStore(std::string path);

  // The store of the program's key file.
  static const std::shared_ptr<PairingKeyStore>& program();

  // Makes a new random key and stores it in place of the old one. False,
  // with the old file left as it was, when no key could be made or written.
  bool make();
  // The stored key; none when the file is missing, unreadable or not
  // exactly 32 bytes long.
  std::optional<PairingKey> key() const;
  // The stored key as 64 hexadecimal digits; empty when there is none.
  std::string hex() const;
  // Removes the key file. True when no key file is left.
  bool clear();

  // Counts of make() and clear() calls that changed the key.
  uint64_t changes() const { return changes_.load(); }
  uint64_t clearings() const { return clearings_.load(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::atomic<uint64_t> changes_{0};
  std::atomic<uint64_t> clearings_{0};
};

}  // namespace veltrin::mfi
