// Test helper: a network for the software update that answers from a
// script. Each address downloads through its readings, one per wait, and its
// bytes are written to the destination when a reading reports success. An
// address without a script keeps downloading: the wait then blocks until an
// abort, as a network whose thread has stopped would never end it.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "dataproc/software_update/update_network.h"
#include "network/network_state.h"
#include "support/temp_dir.h"

class ScriptedUpdateNetwork : public UpdateNetwork {
 public:
  struct Download {
    std::vector<NetworkStatus> readings;
    std::string bytes;
  };

  // What the server holds at that address; set before the worker starts.
  Download& served(const std::string& address) { return downloads_[address]; }

  bool reachable = true;
  bool lock_free = true;
  bool starts = true;

  bool available() override { return reachable; }
  bool lock(int lock) override {
    note("lock " + std::to_string(lock));
    return lock == 0 || lock_free;
  }
  bool start_download(const std::string& source, const std::string& destination) override {
    note("download " + source + " -> " + destination);
    std::lock_guard guard(mutex_);
    if (!starts) return false;
    current_ = downloads_.find(source);
    destination_ = destination;
    reading_ = -1;
    return true;
  }
  NetworkStatus status() override {
    std::lock_guard guard(mutex_);
    if (current_ == downloads_.end()) return NetworkStatus{NETWORK_STATE_DOWNLOADING, 10, ""};
    const std::vector<NetworkStatus>& readings = current_->second.readings;
    const NetworkStatus reading = readings[std::min<std::size_t>(reading_, readings.size() - 1)];
    if (reading.state == NETWORK_STATE_DOWNLOADED) write_file_text(destination_, current_->second.bytes);
    return reading;
  }
  void abort() override {
    note("abort");
    std::lock_guard guard(mutex_);
    aborted_ = true;
    changed_.notify_all();
  }
  void wait_poll_period() override {
    std::unique_lock guard(mutex_);
    ++waits_;
    changed_.notify_all();
    if (current_ == downloads_.end()) {
      changed_.wait(guard, [this] { return aborted_; });
    } else {
      ++reading_;
    }
  }

  // Returns once the worker waits for a reading.
  void wait_for_first_wait() {
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this] { return waits_ > 0; });
  }
  std::vector<std::string> calls() {
    std::lock_guard guard(mutex_);
    return calls_;
  }

 private:
  void note(const std::string& call) {
    std::lock_guard guard(mutex_);
    calls_.push_back(call);
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Download> downloads_;
  std::map<std::string, Download>::const_iterator current_ = downloads_.end();  // the download under way
  std::string destination_;
  int reading_ = -1;
  int waits_ = 0;
  bool aborted_ = false;
  std::vector<std::string> calls_;
};
