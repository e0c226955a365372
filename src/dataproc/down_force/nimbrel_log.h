// The Nimbrel module's history logs and hour counters: paged out of the
// module every 50 ms tick (5 s retry, 60 s refresh), kept per module serial
// number, exported to "<data>/Nimbrel/Nimbrel_<serial>_Log.csv" whenever
// something new arrived and reloaded when the same module is seen again.
// The data processing thread fills and exports; other threads read the
// entries and counters. One mutex guards all of it.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "dataproc/down_force/down_force_outputs.h"
#include "dataproc/down_force/nimbrel/nimbrel_log_file.h"

namespace ThreadComm {
struct DcBodyHeader;
}  // namespace ThreadComm

// What the paging reads of the data processing thread's state.
struct NimbrelLogInputs {
  int64_t now_us = 0;           // monotonic
  bool module_present = false;  // the Nimbrel module or the in-cab downforce control reported present
  uint32_t serial_number = 0;   // the module's
  bool kalvorn = false;         // the down-force system
  bool demo = false;
  uint32_t display_hardware_version = 0;
  uint32_t display_serial_number = 0;
  float used_percent = 0.0f;  // of the data drive
};

inline constexpr int64_t kNimbrelLogRetryUs = 5'000'000;
inline constexpr int64_t kNimbrelLogRefreshUs = 60'000'000;

class NimbrelLog {
 public:
  // Files go below data_folder ("./data" in the program).
  explicit NimbrelLog(DownForceOutputs& outputs = default_down_force_outputs(), std::string data_folder = "./data");

  // Forgets every log, the counters and the requests.
  void clear();
  // The 50 ms tick: asks the module for the next page or the counters.
  void request_pages(const NimbrelLogInputs& in);
  // DC_PACKET_TYPE_KV_LOG_DATA.
  void on_log_data(const ThreadComm::DcBodyHeader& packet, float used_percent);
  // Resets the module's timer 1 (H2O filter service) or 2 (compressor
  // service) and asks for the counters again.
  void clear_timer(int32_t timer);

  // Log 0..4 newest first (made-up entries in demo mode); null above 4.
  // Valid until the next call for that log.
  const std::vector<NimbrelLogEntry>* entries(int32_t log);
  // The hour counters (fixed ones in demo mode); returns 1.
  int settings_snapshot(NimbrelHourCounters& out) const;
  // Posts the GUI's view of the counters and logs (GUI_DATA_IN_NIMBREL_LOGS).
  void post_view();

  // 1 when the file is up to date or nothing needs writing, 0 on failure.
  int export_file(float used_percent);
  // 1 when the module's file was opened.
  int load_file();

  uint32_t serial_number() const;

 private:
  static constexpr int kHourCounterRequest = 5;

  void clear_locked();
  int export_locked(float used_percent);
  int load_locked();
  bool export_due() const;
  void send_request(const NimbrelLogInputs& in, int32_t log, int32_t page);
  void take_entries(int32_t log, const ThreadComm::DcBodyHeader& packet, float used_percent);
  void take_hour_counters(const ThreadComm::DcBodyHeader& packet, float used_percent);
  // Writes an export error to the debug log, once per run.
  void report_once(const std::string& message);
  std::string file_path() const;

  DownForceOutputs& outputs_;
  const std::string data_folder_;
  mutable std::mutex mutex_;
  NimbrelLogs logs_{};
  NimbrelHourCounters counters_{};
  NimbrelHourCounters exported_counters_{};
  bool counters_outstanding_ = false;
  bool counters_requested_ = false;
  int64_t counters_requested_us_ = 0;
  int32_t cursor_ = 0;  // 0..4 a log, 5 the counters
  uint32_t serial_ = 0;
  bool demo_ = false;
  uint32_t display_hardware_version_ = 0;
  uint32_t display_serial_number_ = 0;
  bool error_reported_ = false;
  // The lists handed out, per log, with what they were built from.
  std::array<std::vector<NimbrelLogEntry>, kNimbrelLogs> lists_{};
  std::array<uint32_t, kNimbrelLogs> listed_serials_{};
  std::array<bool, kNimbrelLogs> listed_demo_{};
};
