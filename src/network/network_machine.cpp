// The network state machine: requests under the record's mutex, one turn
// at a time.
#include "network/network_machine.h"

#include "debuglog/debug_log.h"
#include "network/modem.h"
#include "network/network_state.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

constexpr char kNoTransferText[] = "No transfer service is available.";

bool network_debug() { return opt::d_network || opt::d_detailed_log; }

}  // namespace

bool NetworkMachine::lock(int lock) {
  if (network_debug()) debug_printf(DLOG_TS "lockNetwork(%i)\n", get_current_time_us(), lock);
  const std::lock_guard<std::mutex> guard(mutex_);
  // Only taking the network can fail. Releasing it when nobody holds it is accepted and still asks
  // for a restart.
  if (lock != 0 && locked_ != 0) {
    debug_printf(DLOG_TS "ERROR: network is locked\n", get_current_time_us());
    return false;
  }
  locked_ = lock;
  if (lock == 0) {
    // The requests are dropped here and not in restart(), which runs on a later turn and would
    // also wipe requests made since the release.
    drop_requests();
    restart_requested_ = true;
  }
  return true;
}

// Reads state_ without locking, so the caller must hold the mutex. An idle machine with a request
// already pending still accepts another.
bool NetworkMachine::accepts_request() const {
  return state_ != NETWORK_STATE_DISCONNECTED && state_ != NETWORK_STATE_CONNECTING_MODEM &&
         state_ != NETWORK_STATE_UPLOADING && state_ != NETWORK_STATE_DOWNLOADING;
}

// Called with the mutex held, after accepts_request() has agreed. CONNECTED_IDLE must be restored
// because turn() picks up pending requests only in that state.
void NetworkMachine::take_request() {
  if (state_ == NETWORK_STATE_UPLOADED || state_ == NETWORK_STATE_DOWNLOADED ||
      state_ == NETWORK_STATE_ERROR_TRANSFER) {
    set_state(NETWORK_STATE_CONNECTED_IDLE);
  }
}

bool NetworkMachine::start_upload(const std::string& path) {
  if (network_debug()) debug_printf(DLOG_TS "startNetworkUpload(%s)\n", get_current_time_us(), path.c_str());
  const std::lock_guard<std::mutex> guard(mutex_);
  if (!accepts_request()) return false;
  take_request();
  upload_requested_ = true;
  progress_ = 0;
  upload_path_ = path;
  download_source_.clear();
  download_destination_.clear();
  return true;
}

bool NetworkMachine::start_download(const std::string& source, const std::string& destination) {
  const std::lock_guard<std::mutex> guard(mutex_);
  if (!accepts_request()) return false;
  take_request();
  download_requested_ = true;
  progress_ = 0;
  upload_path_.clear();
  download_source_ = source;
  download_destination_ = destination;
  return true;
}

bool NetworkMachine::abort_transfer() {
  const std::lock_guard<std::mutex> guard(mutex_);
  abort_requested_ = true;
  return true;
}

// Copying all three values under one lock keeps a reader from pairing a new state with the
// progress or text of an earlier one.
NetworkStatus NetworkMachine::status() {
  const std::lock_guard<std::mutex> guard(mutex_);
  return NetworkStatus{state_, progress_, status_text_};
}

void NetworkMachine::clear_status_text() {
  const std::lock_guard<std::mutex> guard(mutex_);
  status_text_.clear();
}

// The caller holds the mutex. The value must be a valid NetworkState below NETWORK_STATE_COUNT,
// because it indexes the name table when logging is on.
void NetworkMachine::set_state(int state) {
  if (state == state_) return;
  if (network_debug()) {
    debug_printf(DLOG_TS "network state transition: %s -> %s\n", get_current_time_us(), network_state_desc[state_],
                 network_state_desc[state]);
  }
  state_ = state;
}

void NetworkMachine::drop_requests() {
  abort_requested_ = false;
  upload_requested_ = false;
  download_requested_ = false;
}

// Replaces whatever state the machine was in, and needs the mutex held.
void NetworkMachine::restart() {
  set_state(network_route_up(system_) ? NETWORK_STATE_CONNECTED_IDLE : NETWORK_STATE_DISCONNECTED);
  restart_requested_ = false;
}

void NetworkMachine::turn() {
  std::unique_lock<std::mutex> guard(mutex_);
  // The restart comes before the switch, so the same turn acts on the new state: with a route up
  // and an upload pending, it goes through CONNECTED_IDLE straight to UPLOADING.
  if (restart_requested_) restart();
  switch (state_) {
    case NETWORK_STATE_DISCONNECTED:
      if (network_route_up(system_)) {
        set_state(NETWORK_STATE_CONNECTED_IDLE);
      } else if (detect_modem(system_) != kNoModem) {
        set_state(NETWORK_STATE_CONNECTING_MODEM);
      }
      break;
    case NETWORK_STATE_CONNECTING_MODEM: {
      const int modem = detect_modem(system_);
      if (modem == kNoModem) {
        set_state(NETWORK_STATE_DISCONNECTED);
        break;
      }
      // Dialling blocks, and holding the mutex would stall each status() or lock() call for that
      // time. Transfer requests cannot change state_ meanwhile, because accepts_request() refuses
      // them in this state. A release made now sets restart_requested_, which the next turn
      // handles.
      guard.unlock();
      const bool dialled = dial_modem(system_, modem);
      guard.lock();
      // After a failed dial the state stays CONNECTING_MODEM, so the next turn looks for a modem
      // again and either redials or goes to DISCONNECTED.
      if (dialled) set_state(NETWORK_STATE_CONNECTED_IDLE);
      break;
    }
    case NETWORK_STATE_CONNECTED_IDLE:
      if (!network_route_up(system_)) set_state(NETWORK_STATE_DISCONNECTED);
      if (upload_requested_) {
        set_state(NETWORK_STATE_UPLOADING);
        upload_requested_ = false;
      }
      if (download_requested_) {
        set_state(NETWORK_STATE_DOWNLOADING);
        download_requested_ = false;
      }
      break;
    case NETWORK_STATE_UPLOADING:
    case NETWORK_STATE_DOWNLOADING:
      abort_requested_ = false;
      // Text and state change under the same lock, so a reader that sees ERROR_TRANSFER also finds
      // the reason.
      status_text_ = kNoTransferText;
      set_state(NETWORK_STATE_ERROR_TRANSFER);
      break;
    default:
      break;  // a finished transfer lasts until a restart
  }
}
