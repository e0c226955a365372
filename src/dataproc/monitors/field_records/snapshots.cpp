/*
 * Captures seed snapshots on request and writes each to a dated file. A request takes a free slot,
 * copies the recent GPS history into it and posts a command for the slot's section; status packets
 * then move the slot's progress, and the data packet for that section saves the file and frees the
 * slot. A tick can also advance and finish a slot without a packet. Test-stand requests use no
 * shared slot: they read a completed test's seeds and save at once. Slot changes end in a progress
 * post, which reaches the GUI only when the numbers change.
 */
#include "dataproc/monitors/field_records/snapshots.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "config_manager/data_file_configuration.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/location/location_queue.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/test_stand/test_stand.h"
#include "debuglog/debug_log.h"
#include "fieldmap/field_map_header_info.h"
#include "i18n/language.h"
#include "options/version.h"
#include "packets/comm_in_tk_packets.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_tk_packets.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"
#include "thread_comm/queue_packet.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace {

constexpr int32_t kSnapshotManualType = 1;
constexpr int32_t kSnapshotRowFailureType = 2;
constexpr int32_t kSnapshotTestStandType = 3;
constexpr int32_t kSnapshotTestStandMode = 4;
// Seeds one tick adds to a slot: by ticks alone a manual capture of 1000 finishes on the 13th
// (1040) and a row failure of 300 on the 4th (320).
constexpr int32_t kSnapshotTickSeeds = 80;
constexpr float kSnapshotMaxDriveUsePercent = 95.0f;
constexpr int32_t kSnapshotFileType = 3;
constexpr int32_t kSnapshotModulesReady = 2;

constexpr char kSnapshotNotAvailable[] = "The requested snapshot type is not available.";
constexpr char kSnapshotPropagating[] =
    "Please wait until the previous configuration change has finished propagating through the system.";
constexpr char kSnapshotNoDriveSpace[] =
    "There is insufficient drive space for acquiring a snapshot.  Use the File & Data Transfer screen to copy field "
    "map data to a USB drive and then delete the data from the internal memory to free up additional space.";
constexpr char kSnapshotTooMany[] = "Only %d snapshots can be acquired at the same time.";
constexpr char kSnapshotOnlyLatestTest[] = "Snapshots can only be saved for the most recently completed test.";
constexpr char kSnapshotTestAlreadySaved[] = "A snapshot has already been saved for test %d.";
constexpr char kSnapshotNoSeedData[] = "Seed data is not available.";
constexpr char kSnapshotTestSaved[] = "Snapshot data was saved for test %d.";
constexpr char kSnapshotTestStandFolder[] = "CalvexUltra";
constexpr int32_t kSnapshotTestStandSensors = 2;
constexpr long kSnapshotTestStandRecordBytes = 5;

// Seeds per row a type's capture expects.
int32_t snapshot_expected_seeds(int32_t type) {
  // Zero doubles as "no such type": request() refuses on it before a slot is taken.
  switch (type) {
    case kSnapshotManualType:
    case kSnapshotTestStandType:
      return 1000;
    case kSnapshotRowFailureType:
      return 300;
    default:
      return 0;
  }
}

const char* snapshot_file_prefix(int32_t type) { return type == kSnapshotRowFailureType ? "rowfail" : "snapshot"; }

void snapshot_set_message(std::string* message, const char* text) {
  if (message != nullptr) *message = translate(text);
}

void snapshot_set_message(std::string* message, const char* text, int32_t number) {
  if (message != nullptr) *message = format_with_number(TextArg(TextSpec{0, text, nullptr}), number);
}

bool snapshot_drive_full(const SnapshotInputs& in) {
  if (in.data_drive_used_percent <= kSnapshotMaxDriveUsePercent) return false;
  debug_printf(DLOG_TS "Insufficient drive space on %s for snapshot (%.0f%% used).\n", get_current_time_us(), ".",
               static_cast<double>(in.data_drive_used_percent));
  return true;
}

bool snapshot_is_folder(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) != 0; }

// A folder name that stays one component inside the data folder.
bool snapshot_plain_component(const std::string& name) {
  // A slash or dots could lead out of the data folder, and a NUL would cut the name short once it
  // is passed on as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::tm snapshot_local_date(int64_t wall_us) {
  const auto seconds = static_cast<std::time_t>(wall_us / 1'000'000);
  std::tm date{};
  local_time(seconds, &date);
  return date;
}

template <typename Value>
bool snapshot_write_value(std::FILE* out, const Value& value) {
  return std::fwrite(&value, sizeof value, 1, out) == 1;
}

// A test-stand seed record, 5 bytes little-endian; zeros for none.
bool snapshot_write_seed_record(std::FILE* out, const CalvexLiveSeed* seed) {
  std::array<uint8_t, kSnapshotTestStandRecordBytes> bytes{};
  if (seed != nullptr) {
    // Shifts fix the byte order whatever the machine: an interval of 300 becomes 44, 1.
    bytes = {static_cast<uint8_t>(seed->interval_ms), static_cast<uint8_t>(seed->interval_ms >> 8),
             static_cast<uint8_t>(seed->code), static_cast<uint8_t>(seed->code >> 8), seed->cell};
  }
  return std::fwrite(bytes.data(), bytes.size(), 1, out) == 1;
}

// Writes field by field so that no struct padding enters the file; the gps_data_length line counts
// 32 bytes for each record. The chain stops at the first failed write.
bool snapshot_write_gps_record(std::FILE* out, const SnapshotGpsRecord& record) {
  return snapshot_write_value(out, record.time) && snapshot_write_value(out, record.latitude) &&
         snapshot_write_value(out, record.longitude) && snapshot_write_value(out, record.ground_speed) &&
         snapshot_write_value(out, record.seeds_per_row) && snapshot_write_value(out, record.reading);
}

}  // namespace

SnapshotInputs snapshot_inputs(const system_info_data& info, int32_t system_mode) {
  SnapshotInputs in;
  in.system_mode = system_mode;
  in.modules_configured = info.system_status == kSnapshotModulesReady;
  in.data_drive_used_percent = info.storage_used_percent;
  in.wall_us = get_current_time_us();
  in.hardware_version = info.hardware_version;
  in.serial_number = info.serial_number;
  return in;
}

// The first check that fails supplies the message, and no slot changes until all have passed.
// Returns 1 once the capture has started, or for a test stand once its file is written.
int Snapshot::request(const ThreadComm::ConfigData& config, int32_t type, int32_t trigger_row, std::string* message,
                      const SnapshotInputs& in) {
  const bool test_stand = in.system_mode == kSnapshotTestStandMode;
  // Test-stand captures and test-stand mode must go together: either without the other is refused,
  // as is a configuration with electric drives.
  if ((type == kSnapshotTestStandType) != test_stand || snapshot_expected_seeds(type) == 0 ||
      ThreadComm::has_electric_drives(config.config.config())) {
    snapshot_set_message(message, kSnapshotNotAvailable);
    return 0;
  }
  if (type != kSnapshotTestStandType && !in.modules_configured) {
    snapshot_set_message(message, kSnapshotPropagating);
    return 0;
  }
  // Checked here for an early answer; open_file() checks again, since the drive can fill while
  // seeds are being gathered.
  if (snapshot_drive_full(in)) {
    snapshot_set_message(message, kSnapshotNoDriveSpace);
    return 0;
  }
  if (type == kSnapshotTestStandType) return request_test_stand(message, in);
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const SnapshotSlot& slot) { return slot.type == 0; });
  if (free == slots_.end()) {
    snapshot_set_message(message, kSnapshotTooMany, kSlots);
    return 0;
  }
  free->type = type;
  free->trigger_row = trigger_row;
  free->acquired = 0;
  free->start_time_us = in.wall_us;
  // The track is copied now, so the file shows the GPS records that led up to the request and not
  // those that arrive during the capture.
  free->gps_records.assign(gps_history_.begin(), gps_history_.end());
  // Packets name a capture by its section: slot 0 is kFirstSection, and active_slot() undoes the
  // sum.
  const auto section = static_cast<int32_t>(free - slots_.begin()) + kFirstSection;
  ThreadComm::post_comm_in(new ThreadComm::comm_in_tk_snapshot_cmd(section, snapshot_expected_seeds(type)));
  post_progress();
  return 1;
}

// Saves synchronously from a test already completed, so it sends no command and occupies none of
// slots_. A repeat request for the test saved last is refused.
int Snapshot::request_test_stand(std::string* message, const SnapshotInputs& in) {
  if (!calvex_ultra_completed_test_selected() || !is_latest_test()) {
    snapshot_set_message(message, kSnapshotOnlyLatestTest);
    return 0;
  }
  const CalvexUltraTestRecord test = calvex_ultra_get_test_record();
  const auto number = static_cast<int32_t>(test.test_number);
  if (number == last_saved_test_) {
    snapshot_set_message(message, kSnapshotTestAlreadySaved, number);
    return 0;
  }
  SnapshotSensorSeeds seeds;
  for (int32_t sensor = 0; sensor < kSnapshotTestStandSensors; ++sensor) {
    if (!calvex_ultra_get_live_seeds(number, sensor, &seeds[static_cast<std::size_t>(sensor)])) {
      snapshot_set_message(message, kSnapshotNoSeedData);
      return 0;
    }
  }
  SnapshotSlot slot;
  slot.type = kSnapshotTestStandType;
  // The local slot only carries the type and time to save_test_stand(); the end time is scaled
  // from seconds to microseconds to match the other slots.
  slot.start_time_us = static_cast<int64_t>(test.test_end_time) * 1'000'000;
  // A file that could not be written leaves the test unsaved (the log says why).
  if (save_test_stand(slot, test, seeds, in) != 1) return 0;
  snapshot_set_message(message, kSnapshotTestSaved, number);
  // Remembered only after a successful save, so a failed one can be requested again.
  last_saved_test_ = number;
  return 1;
}

int Snapshot::request_manual(const ThreadComm::ConfigData& config, std::string* message, const SnapshotInputs& in) {
  return request(config, in.system_mode == kSnapshotTestStandMode ? kSnapshotTestStandType : kSnapshotManualType, 0,
                 message, in);
}

int Snapshot::request_row_failure(const ThreadComm::ConfigData& config, const SnapshotInputs& in) {
  // No row is named: -1 comes out as trigger_row=0 in the file, where rows count from 1. Nor is
  // there anyone to read a message, hence the null.
  return request(config, kSnapshotRowFailureType, -1, nullptr, in);
}

// Ends a capture whatever the packet holds: length 0 is an abort, any other length than the type
// expects is discarded, and only an exact match is saved. save() relies on this check for the
// number of seeds it reads from each row.
void Snapshot::process_data(const ThreadComm::DcBodyHeader& packet, const ThreadComm::ConfigData& config,
                            const SnapshotInputs& in) {
  const auto& data = ThreadComm::dc_body_as<ThreadComm::DcTkSnapshotHeader>(packet);
  SnapshotSlot* const slot = active_slot(data.section, "snapshot data");
  if (slot != nullptr) {
    const int32_t expected = snapshot_expected_seeds(slot->type);
    if (data.length == 0) {
      debug_printf(DLOG_TS "The snapshot for section %d was aborted\n", get_current_time_us(), data.section);
    } else if (data.length != expected) {
      debug_printf(DLOG_TS "Received an unexpected amount of snapshot data (%d != %d seeds) for section %d\n",
                   get_current_time_us(), data.length, expected, data.section);
    } else {
      save(*slot, &packet, config, in);
    }
    // Freed on all three paths, and also when the save fails, so the section can take a new
    // request.
    free_slot(*slot);
  }
  post_progress();
}

void Snapshot::process_status(const ThreadComm::DcBodyHeader& packet) {
  const auto& status = ThreadComm::dc_body_as<ThreadComm::DcTkSnapshotStatusPacket>(packet);
  SnapshotSlot* const slot = active_slot(status.section, "status information");
  if (slot != nullptr && status.length == snapshot_expected_seeds(slot->type)) {
    // Capped at the expected count so that progress cannot pass 100 percent.
    slot->acquired = std::min(status.samples_per_row, status.length);
  } else if (slot != nullptr) {
    debug_printf(DLOG_TS "Received an inconsistent snapshot expected seed count (%d != %d) for section %d\n",
                 get_current_time_us(), status.length, snapshot_expected_seeds(slot->type), status.section);
  }
  post_progress();
}

// Turns a packet's section into its slot, or logs and returns null. The range check must precede
// the array access because the number comes from the packet; a late packet for a freed slot ends
// here too.
SnapshotSlot* Snapshot::active_slot(int32_t section, const char* what) {
  const int32_t index = section - kFirstSection;
  if (index < 0 || index >= kSlots) {
    debug_printf(DLOG_TS "Received %s for an invalid snapshot section %d\n", get_current_time_us(), what, section);
    return nullptr;
  }
  SnapshotSlot& slot = slots_[static_cast<std::size_t>(index)];
  if (slot.type == 0) {
    debug_printf(DLOG_TS "Received %s for an inactive snapshot section %d\n", get_current_time_us(), what, section);
    return nullptr;
  }
  return &slot;
}

void Snapshot::tick(const ThreadComm::ConfigData& config, const SnapshotInputs& in) {
  // Only the first busy slot advances; later ones wait until it is freed.
  auto first = std::find_if(slots_.begin(), slots_.end(), [](const SnapshotSlot& slot) { return slot.type != 0; });
  if (first != slots_.end()) {
    first->acquired += kSnapshotTickSeeds;
    if (first->acquired >= snapshot_expected_seeds(first->type)) {
      // Without a packet the file gets seed_count=0 and only the GPS records as data.
      save(*first, nullptr, config, in);
      free_slot(*first);
    }
  }
  post_progress();
}

int Snapshot::any_active() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const SnapshotSlot& slot) { return slot.type != 0; }) ? 1 : 0;
}

void Snapshot::add_gps_record(const LocationRecord& record, float ground_speed) {
  gps_history_.push_back({static_cast<int32_t>(record.gps_seconds), record.latitude, record.longitude, ground_speed,
                          record.mean_seed_count, record.population_trend});
  gps_history_seeds_ += record.mean_seed_count;
  // The seed rule drops the oldest record only if the rest still exceed the limit, so it never
  // cuts the total to the limit or below. Were the limit 1000, three records of 400 would stay
  // (800 without the first), and a fourth would push one out (1200 without it). A lone record
  // stays however many seeds it has.
  while (gps_history_.size() > kGpsHistoryRecords ||
         (gps_history_.size() >= 2 && gps_history_seeds_ - gps_history_.front().seeds_per_row > kGpsHistorySeeds)) {
    gps_history_seeds_ -= gps_history_.front().seeds_per_row;
    gps_history_.pop_front();
  }
}

void Snapshot::reset_gps_history() {
  gps_history_.clear();
  // Starts again from an exact zero, which also discards rounding gathered in the running float
  // sum.
  gps_history_seeds_ = 0.0f;
}

// Abandons the captures and the track, but does not touch last_saved_test_, so a test already
// saved is still refused afterwards.
void Snapshot::reset() {
  for (SnapshotSlot& slot : slots_) free_slot(slot);
  post_progress();
  reset_gps_history();
}

// Pools the busy slots into one figure: 500 of 1000 and 30 of 300 seeds give 530 * 100 / 1300 = 40
// after truncation. With nothing active it is 100, which also avoids dividing by zero.
void Snapshot::post_progress() {
  int32_t active = 0;
  int64_t acquired = 0;
  int64_t expected = 0;
  for (const SnapshotSlot& slot : slots_) {
    if (slot.type == 0) continue;
    ++active;
    acquired += slot.acquired;
    expected += snapshot_expected_seeds(slot.type);
  }
  const auto percent = static_cast<int32_t>(expected == 0 ? 100 : acquired * 100 / expected);
  if (last_progress_[0] == active && last_progress_[1] == percent) return;
  last_progress_ = {active, percent};
  post_gui_block(GUI_DATA_IN_SNAPSHOT_STATUS, GuiSnapshotStatusRecord{active, percent});
}

// Creates the folders as needed and opens the first unused name of the day, or returns an empty
// handle with the reason logged. The handle closes the file when it goes out of scope. A failure
// can still leave path filled in.
Snapshot::SnapshotFile Snapshot::open_file(const std::string& folder_name, int32_t type, const SnapshotInputs& in,
                                           std::string* path) const {
  SnapshotFile none(nullptr, std::fclose);
  if (snapshot_drive_full(in)) return none;
  if (!snapshot_is_folder(data_folder_)) {
    if (!snapshot_is_folder(".")) {
      debug_printf(DLOG_TS "Data logging directory (%s) does not exist.\n", get_current_time_us(), ".");
      return none;
    }
    if (g_mkdir_with_parents(data_folder_.c_str(), 0777) != 0) {
      debug_printf(DLOG_TS "Error creating data logging directory (%s).\n", get_current_time_us(),
                   data_folder_.c_str());
      return none;
    }
  }
  // Only the field's uuid comes from outside.
  if (!snapshot_plain_component(folder_name)) {
    debug_printf(DLOG_TS "Invalid field UUID.\n", get_current_time_us());
    return none;
  }
  std::string folder;
  string_printf(&folder, "%s/%s", data_folder_.c_str(), folder_name.c_str());
  if (g_mkdir_with_parents(folder.c_str(), 0777) != 0) {
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), folder.c_str());
    return none;
  }
  const std::tm date = snapshot_local_date(in.wall_us);
  int index = 0;
  for (; index < kFilesPerDay; ++index) {
    std::string name;
    string_printf(&name, "/%s_%d_%02d_%02d_%02d.%s", snapshot_file_prefix(type), date.tm_year + 1900, date.tm_mon + 1,
                  date.tm_mday, index, "dat");
    *path = folder + name;
    // Probing matters because "wb" would empty an existing file. Names end in _00.dat, then
    // _01.dat, up to kFilesPerDay for one prefix, folder and day.
    if (!g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) break;
  }
  if (index == kFilesPerDay) {
    debug_printf(DLOG_TS "Snapshot file limit exceeded.\n", get_current_time_us());
    return none;
  }
  SnapshotFile out(std::fopen(path->c_str(), "wb"), std::fclose);
  if (!out) debug_printf(DLOG_TS "Error opening snapshot file %s\n", get_current_time_us(), path->c_str());
  return out;
}

// Writes a text header, then raw data after [Data]: the rows' seeds, then the GPS records. The
// header states the length of each block, so those figures must change together with the writes
// below.
int Snapshot::save(SnapshotSlot& slot, const ThreadComm::DcBodyHeader* seed_packet,
                   const ThreadComm::ConfigData& config, const SnapshotInputs& in) {
  std::string path;
  const SnapshotFile out = open_file(config.selected_field.field().uuid(), slot.type, in, &path);
  if (!out) return 0;
  const auto* seeds =
      seed_packet != nullptr ? &ThreadComm::dc_body_as<ThreadComm::DcTkSnapshotHeader>(*seed_packet) : nullptr;
  const int32_t seed_count = seeds != nullptr ? seeds->length : 0;
  // Rows beyond the packet's room would be read past its end, and a negative number would spoil
  // the stated lengths.
  const int32_t rows = std::clamp<int32_t>(static_cast<int32_t>(config.config.config().planter().num_rows()), 0,
                                           ThreadComm::kTkSnapshotRowRoom);
  const auto gps_count = static_cast<int32_t>(slot.gps_records.size());
  std::FILE* file = out.get();
  std::fprintf(file, "[Snapshot]\nfile_type=%d\ntrigger_type=%d\n", kSnapshotFileType, slot.type);
  if (slot.type == kSnapshotRowFailureType) std::fprintf(file, "trigger_row=%d\n", slot.trigger_row + 1);
  std::fprintf(file, "seed_count=%d\nrow_count=%d\nseed_data_length=%ld\n", seed_count, rows,
               static_cast<long>(seed_count) * rows * 4);
  std::fprintf(file, "gps_data_count=%d\ngps_data_length=%ld\ntime_stamp=%ld\n", gps_count,
               static_cast<long>(gps_count) * 32, static_cast<long>(slot.start_time_us / 1'000'000));
  FieldMapHeaderInfo header;
  header.field_config = std::make_shared<veltrin::protobuf::FieldConfig>(config.selected_field.field());
  if (ThreadComm::write_log_config_info(file, nullptr, nullptr, header) != 1) {
    debug_printf(DLOG_TS "Error writing configuration data to log file %s\n", get_current_time_us(), path.c_str());
    return 0;
  }
  std::fputs("[Data]\n", file);
  if (seeds != nullptr) {
    const auto* row_data = reinterpret_cast<const uint8_t*>(seeds) + sizeof(ThreadComm::DcTkSnapshotHeader);
    for (int32_t row = 0; row < rows; ++row) {
      // Rows lie a fixed kTkSnapshotRowBytes apart in the packet, but only seed_count samples of 4
      // bytes are copied, so the file has no gaps: 1000 seeds in 16 rows make 64000 bytes.
      std::fwrite(row_data + static_cast<std::size_t>(row) * ThreadComm::kTkSnapshotRowBytes, 4,
                  static_cast<std::size_t>(seed_count), file);
    }
  }
  bool written = true;
  // The write stands before "&& written", so later records are still attempted after one fails.
  for (const SnapshotGpsRecord& record : slot.gps_records) written = snapshot_write_gps_record(file, record) && written;
  slot.gps_records.clear();
  // Flushing brings out errors such as a full disk while they can still be returned; ferror() also
  // catches the unchecked text and seed writes above.
  return written && std::fflush(file) == 0 && std::ferror(file) == 0 ? 1 : 0;
}

int Snapshot::save_test_stand(const SnapshotSlot& slot, const CalvexUltraTestRecord& test,
                              const SnapshotSensorSeeds& seeds, const SnapshotInputs& in) {
  std::string path;
  const SnapshotFile out = open_file(kSnapshotTestStandFolder, slot.type, in, &path);
  if (!out) return 0;
  std::FILE* file = out.get();
  // The longer sensor sets the count and the shorter is padded, so both blocks have equal length:
  // 300 and 280 seeds give 300 records each, 3000 bytes in all, the last 20 records of the second
  // being zeros.
  const std::size_t count = std::max(seeds[0].size(), seeds[1].size());
  std::fprintf(file, "[Snapshot]\nfile_type=%d\ntrigger_type=%d\n", kSnapshotFileType, slot.type);
  std::fprintf(file, "seed_count=%d\nsensor_count=%d\nseed_data_length=%ld\n", static_cast<int>(count),
               kSnapshotTestStandSensors, static_cast<long>(count) * kSnapshotTestStandRecordBytes * 2);
  std::fprintf(file, "gps_data_count=%d\ngps_data_length=%ld\ntime_stamp=%ld\n", 0, 0L,
               static_cast<long>(slot.start_time_us / 1'000'000));
  std::fputs("[Calvex Ultra Test]\n", file);
  CalvexUltraTestLog::write_record_text(file, test);
  std::fprintf(file, "[Configuration]\ndisplay_unit_software_version=%s\n", kOrvVersion);
  std::fprintf(file, "display_unit_hardware_version=%d\ndisplay_unit_serial_number=%d\n",
               static_cast<int>(in.hardware_version), static_cast<int>(in.serial_number));
  std::fputs("[Data]\n", file);
  bool written = true;
  for (const std::vector<CalvexLiveSeed>& sensor : seeds) {
    // Newest first; zeros where the sensor has fewer records.
    for (std::size_t i = 0; i < count; ++i) {
      const CalvexLiveSeed* seed = i < sensor.size() ? &sensor[sensor.size() - 1 - i] : nullptr;
      written = snapshot_write_seed_record(file, seed) && written;
    }
  }
  return written && std::fflush(file) == 0 && std::ferror(file) == 0 ? 1 : 0;
}
