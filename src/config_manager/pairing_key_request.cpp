// The pairing key command: the program's key store, with a debug-log line
// for each change (never the key).
#include "config_manager/pairing_key_request.h"

#include "companion/link/pairing_key_store.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace ThreadComm {

// Each command works on the program's one store, and ok tells only whether the command itself
// succeeded.
PairingKeyAnswer config_manager_pairing_key(PairingKeyCommand command) {
  veltrin::mfi::PairingKeyStore& store = *veltrin::mfi::PairingKeyStore::program();
  PairingKeyAnswer answer;
  switch (command) {
    case PairingKeyCommand::kMake:
      answer.ok = store.make();
      debug_printf(DLOG_TS "CONFIG: Companion pairing key %s\n", get_current_time_us(),
                   answer.ok ? "made" : "could not be made");
      // A failed make answers with an empty hex and does not read the store.
      if (answer.ok) answer.hex = store.hex();
      break;
    case PairingKeyCommand::kShow:
      // Showing succeeds even when no key is stored; the caller must check for an empty hex.
      answer.ok = true;
      answer.hex = store.hex();
      break;
    case PairingKeyCommand::kClear:
      // hex stays empty whether or not the clearing succeeds.
      answer.ok = store.clear();
      debug_printf(DLOG_TS "CONFIG: Companion pairing key %s\n", get_current_time_us(),
                   answer.ok ? "cleared" : "could not be cleared");
      break;
  }
  return answer;
}

}  // namespace ThreadComm
