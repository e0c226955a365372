// The network state machine and the record it shares with the threads that
// ask for transfers. One turn (turn()) runs once a second on the network
// thread; the requests may come from any thread.
//
// - DISCONNECTED: a route leads to CONNECTED_IDLE, else a detected modem
//   to CONNECTING_MODEM.
// - CONNECTING_MODEM: without a modem back to DISCONNECTED; otherwise the
//   turn dials (up to 60 s, the record unlocked) and a route leads on to
//   CONNECTED_IDLE.
// - CONNECTED_IDLE: a lost route leads to DISCONNECTED; then, in the same
//   turn, a pending upload to UPLOADING and a pending download to
//   DOWNLOADING (the later check wins).
// - UPLOADING, DOWNLOADING: no transfer mechanism exists, so the next turn
//   ends the transfer in ERROR_TRANSFER, aborted or not.
// - UPLOADED, DOWNLOADED, ERROR_TRANSFER: last until a restart or a new
//   request, which goes back to CONNECTED_IDLE at once (so a reader never
//   takes the end of an earlier transfer for the end of its own).
// Giving the network back (lock(0)) drops pending requests and aborts at
// once; the restart goes to CONNECTED_IDLE or DISCONNECTED by the route on
// the next turn, and requests made after the release survive it.
#pragma once

#include <mutex>
#include <string>

#include "network/network_system.h"

// What readers see of the machine, taken in one piece.
struct NetworkStatus {
  int state = 0;
  int progress = 0;         // percent
  std::string status_text;  // why the last transfer failed
};

class NetworkMachine {
 public:
  explicit NetworkMachine(NetworkSystem& system) : system_(system) {}
  NetworkMachine(const NetworkMachine&) = delete;
  NetworkMachine& operator=(const NetworkMachine&) = delete;

  // Takes the network for exclusive use (lock nonzero): false when it is
  // already taken. Giving it back (0) always succeeds and restarts the
  // machine on the next turn.
  bool lock(int lock);
  // Accepted (true) except while disconnected, dialling or transferring.
  bool start_upload(const std::string& path);
  bool start_download(const std::string& source, const std::string& destination);
  bool abort_transfer();
  NetworkStatus status();

  // Empties the status text, as the thread does when it starts.
  void clear_status_text();
  // One turn of the state machine.
  void turn();

 private:
  bool accepts_request() const;
  // A finished transfer's state gives way to the new request.
  void take_request();
  void drop_requests();
  void set_state(int state);
  void restart();

  NetworkSystem& system_;
  std::mutex mutex_;  // guards everything below
  int state_ = 0;
  int locked_ = 0;
  bool restart_requested_ = false;
  bool abort_requested_ = false;
  bool upload_requested_ = false;
  bool download_requested_ = false;
  int progress_ = 0;
  std::string upload_path_;
  std::string download_source_;
  std::string download_destination_;
  std::string status_text_;
};
