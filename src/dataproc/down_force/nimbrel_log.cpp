/*
 * Walks the module's logs 0 to 4 and then its hour counters with a cursor, sending at most one
 * request a call, and merges the answers as they arrive. request_pages and on_log_data work
 * through the shared page state: the answer sets which page the next call asks for. A finished log
 * or changed counters lead to an export through a staged file. A new serial number exports the old
 * module's data, clears the state and loads the new module's file. The _locked functions and the
 * private helpers run with mutex_ already held by their caller.
 */
#include "dataproc/down_force/nimbrel_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "config/storage/staged_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_nimbrel_packets.h"
#include "platform/clock.h"
#include "util/random_generator.h"
#include "util/string_printf.h"

namespace {

using ThreadComm::dc_body_field;

// Byte offsets into the packet. The hour counters begin at 18, where a log page has its page
// number, so the log number at 16 must be read first to know which layout applies.
constexpr std::size_t kLogNumberOffset = 16;
constexpr std::size_t kEntryCountOffset = 17;
constexpr std::size_t kPageOffset = 18;
constexpr std::size_t kTotalOffset = 20;
constexpr std::size_t kEntriesOffset = 24;
constexpr std::size_t kEntrySize = 10;
constexpr std::size_t kEntriesPerPage = 5;
constexpr std::size_t kHourCountersOffset = 18;
constexpr std::size_t kHourCounterWords = 16;
constexpr std::size_t kLogPacketSize = sizeof(ThreadComm::DcKvLogDataPacket);
// The entries a page may hold within the packet's bytes.
constexpr std::size_t kEntriesInPacket = std::min(kEntriesPerPage, (kLogPacketSize - kEntriesOffset) / kEntrySize);
static_assert(kHourCountersOffset + 2 * kHourCounterWords <= kLogPacketSize);

// A raw value of 32767, the largest an int16_t holds, becomes kNimbrelNoValue whatever the scale.
constexpr int16_t kNoModuleValue = 32767;
// Exports stop above this share; exactly 95.0 still passes.
constexpr float kMostDriveUsePercent = 95.0f;
constexpr std::size_t kCompressorLog = 1;
constexpr std::size_t kDownCircuitLog = 3;
constexpr int kDemoEntries = 10;
constexpr mode_t kFolderMode = 0777;

bool log_debug_on() { return opt::d_nbm_log != 0 || opt::d_detailed_log != 0; }

float module_value(int16_t raw, float scale) {
  return raw == kNoModuleValue ? kNimbrelNoValue : static_cast<float>(raw) / scale;
}

// The entry at slot i of a page: logs 0 to 2 hold four values, the circuit
// logs their ratio before three pressures; values in tenths, the voltage
// drop and the ratios in hundredths.
NimbrelLogEntry page_entry(const ThreadComm::DcBodyHeader& packet, std::size_t log, std::size_t i) {
  // Slot 1 starts at 24 + 10 = 34, with the index there and the four values at 36, 38, 40 and 42.
  const std::size_t at = kEntriesOffset + i * kEntrySize;
  std::array<int16_t, kNimbrelLogColumns> raw{};
  for (std::size_t c = 0; c < raw.size(); ++c) raw[c] = dc_body_field<int16_t>(packet, at + 2 + 2 * c);
  NimbrelLogEntry entry{dc_body_field<uint16_t>(packet, at), {}};
  if (log >= kDownCircuitLog) {
    // Moves the ratio from first to last: raw 97, 350, 550, 200 becomes 35.0, 55.0, 20.0, 0.97.
    for (std::size_t c = 0; c < 3; ++c) entry.values[c] = module_value(raw[c + 1], 10.0f);
    entry.values[3] = module_value(raw[0], 100.0f);
  } else {
    for (std::size_t c = 0; c < raw.size(); ++c) entry.values[c] = module_value(raw[c], 10.0f);
    // Overwrites the first column with the finer scale: raw 120 is 1.2 here, not 12.0.
    if (log == kCompressorLog) entry.values[0] = module_value(raw[0], 100.0f);
  }
  return entry;
}

// Reads unsigned words in tenths of an hour, except word 4, which is a plain count. Word 6 is not
// read. The last three fields are not in the packet but computed from the others, so they have to
// follow them.
NimbrelHourCounters hour_counters_of(const ThreadComm::DcBodyHeader& packet) {
  const auto word = [&](std::size_t i) {
    return static_cast<float>(dc_body_field<uint16_t>(packet, kHourCountersOffset + 2 * i));
  };
  const auto hours = [&](std::size_t i) { return word(i) / 10.0f; };
  NimbrelHourCounters c{};
  c.planting_hours = hours(0);
  c.compressor_on_time = hours(1);
  c.h2o_filter_service_hours = hours(2);
  c.compressor_service_hours = hours(3);
  c.tank_fills = word(4);
  c.tank_limited_hours = hours(5);
  c.light_stable_control_hours = hours(7);
  c.standard_stable_control_hours = hours(8);
  c.heavy_stable_control_hours = hours(9);
  c.custom_stable_control_hours = hours(10);
  c.manual_total_control_hours = hours(11);
  c.light_total_control_hours = hours(12);
  c.standard_total_control_hours = hours(13);
  c.heavy_total_control_hours = hours(14);
  c.custom_total_control_hours = hours(15);
  // The manual hours stay out of this sum.
  c.auto_control_hours = c.standard_total_control_hours + c.light_total_control_hours + c.heavy_total_control_hours +
                         c.custom_total_control_hours;
  c.stable_control_hours = c.standard_stable_control_hours + c.light_stable_control_hours +
                           c.heavy_stable_control_hours + c.custom_stable_control_hours;
  // Uses the sum from above: 40.0 automatic hours with 2.5 tank-limited ones give 37.5.
  c.stable_tank_hours = c.auto_control_hours - c.tank_limited_hours;
  return c;
}

// All counters but the H2O filter's service hours.
bool counters_changed(const NimbrelHourCounters& a, NimbrelHourCounters b) {
  // b is the function's own copy, so evening out this field drops it from the comparison without
  // touching the caller's counters.
  b.h2o_filter_service_hours = a.h2o_filter_service_hours;
  return !(a == b);
}

// Filled by position, so the values follow the field order of NimbrelHourCounters and must move
// with it.
constexpr NimbrelHourCounters kDemoCounters = {19, 160, 4,  1.5f, 15.5f, 17,   10, 2,    4,
                                               1,  2,   15, 9,    1.5f,  3.5f, 1,  1.5f, 4};

struct DemoRange {
  float low;
  float high;
};

// Indexed by log, then by column in the order page_entry leaves them, which puts the ratio of logs
// 3 and 4 last.
constexpr std::array<std::array<DemoRange, kNimbrelLogColumns>, kNimbrelLogs> kDemoRanges = {{
    {{{130, 135}, {0.3f, 0.5f}, {20, 25}, {6, 7}}},
    {{{1.1f, 1.3f}, {10, 25}, {275, 295}, {65, 75}}},
    {{{0.01f, 0.02f}, {0.01f, 0.02f}, {0.03f, 0.04f}, {0.03f, 0.04f}}},
    {{{30, 40}, {50, 60}, {15, 25}, {0.97f, 0.98f}}},
    {{{30, 40}, {50, 60}, {15, 25}, {0.97f, 0.98f}}},
}};

// Counts the index down from 9 to 0, so the list is newest first like the real ones. Values are
// spread linearly over their range: a draw of 0.5 over 20 to 25 gives 22.5.
std::vector<NimbrelLogEntry> demo_entries(std::size_t log) {
  RandomGenerator random;
  std::vector<NimbrelLogEntry> entries;
  for (int index = kDemoEntries - 1; index >= 0; --index) {
    NimbrelLogEntry entry{index, {}};
    for (std::size_t c = 0; c < kNimbrelLogColumns; ++c) {
      const DemoRange range = kDemoRanges[log][c];
      entry.values[c] = range.low + (range.high - range.low) * static_cast<float>(random.uniform());
    }
    entries.push_back(entry);
  }
  return entries;
}

// The error_code overload does not throw on a file system error; a path that cannot be examined
// counts as no folder.
bool is_folder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

NimbrelLog::NimbrelLog(DownForceOutputs& outputs, std::string data_folder)
    : outputs_(outputs), data_folder_(std::move(data_folder)) {}

void NimbrelLog::clear() {
  const std::lock_guard lock(mutex_);
  clear_locked();
}

// Leaves the demo flag, the display's identity and the lists already handed out alone. With
// serial_ back at 0, the next request_pages that sees a known nonzero serial number treats it as a
// new module and loads its file.
void NimbrelLog::clear_locked() {
  logs_ = NimbrelLogs{};
  counters_ = NimbrelHourCounters{};
  exported_counters_ = NimbrelHourCounters{};
  counters_outstanding_ = false;
  counters_requested_ = false;
  counters_requested_us_ = 0;
  cursor_ = 0;
  serial_ = 0;
}

uint32_t NimbrelLog::serial_number() const {
  const std::lock_guard lock(mutex_);
  return serial_;
}

void NimbrelLog::request_pages(const NimbrelLogInputs& in) {
  const std::lock_guard lock(mutex_);
  // Taken before the module check, so demo mode also works with no module present.
  demo_ = in.demo;
  display_hardware_version_ = in.display_hardware_version;
  display_serial_number_ = in.display_serial_number;
  if (!in.module_present || !nimbrel_serial_known(in.serial_number)) return;
  // The order matters here: the export needs the old logs and the old serial number, which names
  // the file, and load_locked needs the new one. Requests to the new module start with the next
  // call.
  if (in.serial_number != serial_) {
    if (serial_ != 0) export_locked(in.used_percent);
    clear_locked();
    serial_ = in.serial_number;
    load_locked();
    return;
  }
  if (cursor_ == kHourCounterRequest) {
    if (counters_outstanding_) {
      // The answer is still awaited. After 5 s the request goes out again below.
      if (in.now_us - counters_requested_us_ < kNimbrelLogRetryUs) return;
    } else if (counters_requested_ && in.now_us - counters_requested_us_ < kNimbrelLogRefreshUs) {
      // The counters were answered and last asked for under 60 s ago, so the round starts over at
      // log 0. clear_timer drops counters_requested_ to get past this wait.
      cursor_ = 0;
      return;
    }
    send_request(in, kHourCounterRequest, 0);
    return;
  }
  NimbrelLogState& log = logs_[static_cast<std::size_t>(cursor_)];
  // A negative next_page means no paging is under way. The log is then passed over until 60 s
  // after its last request, and after that read again from page 0.
  if (log.next_page < 0) {
    if (log.requested && in.now_us - log.requested_us < kNimbrelLogRefreshUs) {
      ++cursor_;
      return;
    }
    log.next_page = 0;
  } else if (log.outstanding && in.now_us - log.requested_us < kNimbrelLogRetryUs) {
    // The cursor stays on this log while a page is awaited, so the logs are paged one after the
    // other.
    return;
  }
  // Reached for a first page, for the page after an answered one and to repeat a page left
  // unanswered for 5 s.
  send_request(in, cursor_, log.next_page);
}

void NimbrelLog::send_request(const NimbrelLogInputs& in, int32_t log, int32_t page) {
  // Returns before the request marks are set, so nothing counts as asked for on a Kalvorn system.
  if (in.kalvorn) return;
  auto command = std::make_unique<ThreadComm::comm_in_kv_get_log_data_cmd>();
  command->value[0] = log;
  command->value[1] = page;
  outputs_.send_command(std::move(command));
  if (log == kHourCounterRequest) {
    // The outstanding mark ends with the answer; the requested mark stays and makes the 60 s wait
    // apply.
    counters_outstanding_ = counters_requested_ = true;
    counters_requested_us_ = in.now_us;
    return;
  }
  NimbrelLogState& state = logs_[static_cast<std::size_t>(log)];
  state.outstanding = state.requested = true;
  state.requested_us = in.now_us;
}

void NimbrelLog::on_log_data(const ThreadComm::DcBodyHeader& packet, float used_percent) {
  const int32_t log = dc_body_field<uint8_t>(packet, kLogNumberOffset);
  // The number comes from an unsigned byte, so this one test keeps the index into logs_ in range.
  if (log > kHourCounterRequest) return;
  const std::lock_guard lock(mutex_);
  if (log == kHourCounterRequest) {
    take_hour_counters(packet, used_percent);
  } else {
    take_entries(log, packet, used_percent);
  }
}

void NimbrelLog::take_entries(int32_t log, const ThreadComm::DcBodyHeader& packet, float used_percent) {
  // The packet's own count is cut to the entries that fit, so page_entry does not read past the
  // packet.
  const std::size_t count = std::min<std::size_t>(dc_body_field<uint8_t>(packet, kEntryCountOffset), kEntriesInPacket);
  const int32_t page = dc_body_field<uint16_t>(packet, kPageOffset);
  const int32_t total = dc_body_field<uint16_t>(packet, kTotalOffset);
  if (log_debug_on()) {
    debug_printf(DLOG_TS "NBM Log %d page %d, %d of %d:\n", get_current_time_us(), log, page, static_cast<int>(count),
                 total);
  }
  NimbrelLogState& state = logs_[static_cast<std::size_t>(log)];
  bool last_new = false;
  for (std::size_t i = 0; i < count; ++i) {
    const NimbrelLogEntry entry = page_entry(packet, static_cast<std::size_t>(log), i);
    if (log_debug_on()) {
      debug_printf(DLOG_TS "NBM Log Data:\t%d\t%.2f\t%.2f\t%.2f\t%.2f\n", get_current_time_us(), entry.index,
                   entry.values[0], entry.values[1], entry.values[2], entry.values[3]);
    }
    // Whether an entry was new is read from the list's growth; a size that stays the same counts
    // as already held. After the loop last_new speaks for the page's last entry.
    const std::size_t held = state.entries.size();
    insert_nimbrel_log_entry(state, entry);
    last_new = state.entries.size() != held;
  }
  state.outstanding = false;
  // Goes on only after a full page whose last entry was new and while the total reaches beyond it.
  // With 12 entries, page 0 gives 5 and page 1 gives 10, both below 12, so page 2 is asked for;
  // its two entries end the paging.
  if (count == kEntriesPerPage && last_new && page * 5 + 5 < total) {
    state.next_page = page + 1;
    state.complete = false;
    return;
  }
  // Paging is over until the next refresh. The complete mark lets export_due count this log, so a
  // half-read one does not cause an export by itself.
  state.next_page = -1;
  state.complete = true;
  export_locked(used_percent);
}

void NimbrelLog::take_hour_counters(const ThreadComm::DcBodyHeader& packet, float used_percent) {
  // The new counters are stored first because export_locked writes counters_; the old ones are
  // kept for the comparison below.
  const NimbrelHourCounters previous = std::exchange(counters_, hour_counters_of(packet));
  const NimbrelHourCounters& c = counters_;
  if (log_debug_on()) {
    debug_printf(DLOG_TS
                 "NBM Log Hour Counters:  %.1f %.0f %.1f %.1f %.1f   %.1f %.1f %.1f %.1f %.1f   %.1f %.1f %.1f "
                 "%.1f   %.1f %.1f\n",
                 get_current_time_us(), c.planting_hours, c.tank_fills, c.compressor_on_time, c.tank_limited_hours,
                 c.auto_control_hours, c.standard_total_control_hours, c.light_total_control_hours,
                 c.heavy_total_control_hours, c.custom_total_control_hours, c.manual_total_control_hours,
                 c.standard_stable_control_hours, c.light_stable_control_hours, c.heavy_stable_control_hours,
                 c.custom_stable_control_hours, c.h2o_filter_service_hours, c.compressor_service_hours);
  }
  counters_outstanding_ = false;
  // New filter hours alone do not start an export here, but export_due does compare them, so the
  // next export attempt writes them.
  if (counters_changed(previous, counters_)) export_locked(used_percent);
}

// Dropping both marks makes request_pages ask for the counters as soon as the cursor reaches them,
// without the retry or refresh wait.
void NimbrelLog::clear_timer(int32_t timer) {
  auto command = std::make_unique<ThreadComm::comm_in_kv_clear_timer_cmd>();
  command->value[0] = timer;
  outputs_.send_command(std::move(command));
  const std::lock_guard lock(mutex_);
  counters_requested_ = counters_outstanding_ = false;
}

// Rebuilds the list only when its length, the serial number or the demo flag differs from what it
// was built with. Callers thus keep a steady pointer between changes, and the random demo values
// do not jump with each call. Negative log numbers give null too.
const std::vector<NimbrelLogEntry>* NimbrelLog::entries(int32_t log) {
  if (log < 0 || log >= static_cast<int32_t>(kNimbrelLogs)) return nullptr;
  const std::lock_guard lock(mutex_);
  const auto l = static_cast<std::size_t>(log);
  std::vector<NimbrelLogEntry>& list = lists_[l];
  const std::size_t wanted = demo_ ? kDemoEntries : logs_[l].entries.size();
  if (list.size() == wanted && listed_serials_[l] == serial_ && listed_demo_[l] == demo_) return &list;
  if (demo_) {
    list = demo_entries(l);
  } else {
    list.assign(logs_[l].entries.rbegin(), logs_[l].entries.rend());
  }
  listed_serials_[l] = serial_;
  listed_demo_[l] = demo_;
  return &list;
}

int NimbrelLog::settings_snapshot(NimbrelHourCounters& out) const {
  const std::lock_guard lock(mutex_);
  out = demo_ ? kDemoCounters : counters_;
  return 1;
}

// The serial number is padded to seven digits: 1234 gives Nimbrel_0001234_Log.csv.
std::string NimbrelLog::file_path() const {
  std::string path;
  string_printf(&path, "%s/%s/%s_%07u_%s.%s", data_folder_.c_str(), "Nimbrel", "Nimbrel", serial_, "Log", "csv");
  return path;
}

// One flag serves all the messages, so after the first error a later one of another kind is not
// logged either. clear() does not reset it.
void NimbrelLog::report_once(const std::string& message) {
  if (error_reported_) return;
  error_reported_ = true;
  debug_printf(DLOG_TS "%s\n", get_current_time_us(), message.c_str());
}

// Without a known serial number there is no module to file the data under. Otherwise one differing
// counter, or one complete log whose length changed since the last export, is enough.
bool NimbrelLog::export_due() const {
  if (!nimbrel_serial_known(serial_)) return false;
  if (!(counters_ == exported_counters_)) return true;
  return std::any_of(logs_.begin(), logs_.end(), [](const NimbrelLogState& log) {
    return log.complete && log.entries.size() != log.exported_count;
  });
}

int NimbrelLog::export_file(float used_percent) {
  const std::lock_guard lock(mutex_);
  return export_locked(used_percent);
}

// Drive space and the data folder are checked before export_due, so the result can be 0 even when
// there is nothing new to write.
int NimbrelLog::export_locked(float used_percent) {
  // For "./data" this is ".", which has to exist already, as mkdir creates a single level.
  const std::string parent = std::filesystem::path(data_folder_).parent_path().string();
  std::string message;
  if (used_percent > kMostDriveUsePercent) {
    string_printf(&message, "Insufficient drive space on %s to export Nimbrel log data (%.0f%% used).", parent.c_str(),
                  static_cast<double>(used_percent));
    report_once(message);
    return 0;
  }
  if (!is_folder(data_folder_)) {
    // The new folder takes the export at once, so that a module swapped
    // out keeps its data.
    if (!is_folder(parent)) {
      string_printf(&message, "Data log directory (%s) does not exist.", data_folder_.c_str());
      report_once(message);
      return 0;
    }
    // A failed mkdir is accepted when the folder is there afterwards, as when something else
    // created it in the meantime.
    if (::mkdir(data_folder_.c_str(), kFolderMode) != 0 && !is_folder(data_folder_)) {
      string_printf(&message, "Error creating data log directory (%s).", data_folder_.c_str());
      report_once(message);
      return 0;
    }
  }
  if (!export_due()) return 1;
  const std::string folder = data_folder_ + "/Nimbrel";
  if (!is_folder(folder) && ::mkdir(folder.c_str(), kFolderMode) != 0 && !is_folder(folder)) {
    string_printf(&message, "Error creating directory %s", folder.c_str());
    report_once(message);
    return 0;
  }
  const std::string path = file_path();
  // The data is written under the .tmp name and takes its final name at commit, so a half-written
  // export does not replace an earlier one.
  ThreadComm::StagedFile file(path + ".tmp", path);
  if (!file.open(true)) {
    string_printf(&message, "Error opening Nimbrel log export file %s", path.c_str());
    report_once(message);
    return 0;
  }
  const NimbrelLogFileHeader header{display_hardware_version_, display_serial_number_, serial_};
  const bool written = write_nimbrel_log_file(file.file(), header, counters_, logs_);
  // The order of the tests keeps commit from running after a failed write or finish.
  if (!written || !file.finish() || !file.commit()) {
    string_printf(&message, "Error writing Nimbrel log export file %s", path.c_str());
    report_once(message);
    return 0;
  }
  // Noted only after the commit, so a failed export stays due and is tried again.
  exported_counters_ = counters_;
  for (NimbrelLogState& log : logs_) log.exported_count = log.entries.size();
  return 1;
}

int NimbrelLog::load_file() {
  const std::lock_guard lock(mutex_);
  return load_locked();
}

// A module seen for the first time has no file, which gives 0. Only the logs are read back; the
// counters stay zero until the module answers.
int NimbrelLog::load_locked() {
  std::FILE* file = std::fopen(file_path().c_str(), "rb");
  if (file == nullptr) return 0;
  read_nimbrel_log_file(file, serial_, logs_);
  std::fclose(file);
  return 1;
}
