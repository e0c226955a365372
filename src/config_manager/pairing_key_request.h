// The configuration manager's command behind Web Setup's pairing panel:
// make a new companion pairing key, show the stored one, or clear it. The
// key is the program's ("./config/companion_pairing.key"); the companion
// server follows every change (a new key restarts its listener, clearing
// also closes every connection). Runs on the caller's thread.
#pragma once

#include <string>

namespace ThreadComm {

enum class PairingKeyCommand { kMake, kShow, kClear };

struct PairingKeyAnswer {
  bool ok = false;
  // The stored key as 64 hexadecimal digits after kMake and kShow; empty
  // when none is stored. For the dealer's screen only: never logged.
  std::string hex;
};

PairingKeyAnswer config_manager_pairing_key(PairingKeyCommand command);

}  // namespace ThreadComm
