// The writer's life, its event table and the recording states: starting,
// stopping, restarting, opening (or continuing) a data file, the drive
// check, the bounded record queue and the older record kinds.
#include "mapping/recording/field_map_writer.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "config/change_set/config_events.h"
#include "config/field_data/field_map_folder.h"
#include "config/storage/staged_file.h"
#include "config_manager/config_manager.h"
#include "config_manager/data_file_configuration.h"
#include "config_manager/system_info.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/system_location_data_event.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_subscription.h"
#include "fieldmap/field_map_claims.h"
#include "fieldmap/field_map_file_names.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/legacy_record_writer.h"
#include "fieldmap/planting_log_data.h"
#include "io/storage_full.h"
#include "mapping/recording/unfinished_data_files.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "platform/local_time.h"

namespace veltrin::subscriber {
namespace {

constexpr int64_t kWriterClearIntervalUs = 5'000'000;
constexpr int64_t kWriterDriveCheckIntervalUs = 60'000'000;
constexpr float kWriterMaxDriveUsePercent = 95.0f;
constexpr int64_t kWriterContinueBelowBytes = 2'831'155;
constexpr int64_t kWriterSplitAboveBytes = 3'145'728;
constexpr int kWriterMaxQueueLimitFrequency = 5;

bool writer_file_exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

int64_t writer_file_size(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<int64_t>(status.st_size) : -1;
}

void debug_writer_event(const char* text) {
  if (opt::d_field_map) debug_printf(DLOG_TS "FieldMap %s\n", get_current_time_us(), text);
}

}  // namespace

FieldMapWriter::FieldMapWriter(ClockSource& clock)
    : clock_(clock),
      companion_subscription_(
          std::make_unique<event::EventSubscription>(event::EventInfo{}, event::kDefaultEventDispatcher, false)),
      data_folder_(kFieldMapDataFolder) {
  monitor_.addWatchedFolder(data_folder_);
  monitor_.addWatchedFolder(kMappingFolder);
}

FieldMapWriter::~FieldMapWriter() {
  set_field_map_transfer_commands_heard(false);
  event::EventBus::instance().unsubscribeAll(this);
  companion_subscription_.reset();
  stopRecording();
}

void FieldMapWriter::initialize() {
  remove_unfinished_data_files(data_folder_);
  event::EventBus& bus = event::EventBus::instance();
  const std::shared_ptr<FieldMapWriter> self = shared_from_this();
  bus.subscribe<event::FieldMapFieldChangeEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapStartEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapRestartEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapStopEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapTransferCommandEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapLegacyDataEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapSidedressDataEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::SystemLocationDataEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapProtoDataEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::PlanterCfgEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  bus.subscribe<event::FieldMapCompressorInitEvent>(self, &FieldMapWriter::processEvent, kDispatcher);
  subscribeFileEvents();
  set_field_map_transfer_commands_heard(true);
  // Data processing answers with a PlanterCfgEvent, so that this thread has
  // a configuration before it opens its first file.
  void* packet = ThreadComm::data_proc_in_alloc(sizeof(int32_t));
  *static_cast<int32_t*>(packet) = PROC_CMD_PUBLISH_PLANTER_CONFIG;
  ThreadComm::data_proc_in_post(packet);
}

void FieldMapWriter::processEvent(const event::EventPtr& event) {
  if (!event) return;
  const int64_t now = clock_.monotonic_us();
  if (!handleRecordingEvent(event, now)) handleFileEvent(event);
  bool clear = true;
  if (open_ && file_kind_ == kRecordFile) {
    writeRecords(now);
    if (now - last_write_ <= kWriterClearIntervalUs) clear = false;
  }
  if (clear) clearOldData(now);
  runTransferPump();
}

bool FieldMapWriter::handleRecordingEvent(const event::EventPtr& event, int64_t now) {
  switch (event->getId()) {
    case event::SystemLocationDataEvent::ID: {
      const auto* location = dynamic_cast<const event::SystemLocationDataEvent*>(event.get());
      if (location == nullptr) return true;
      const uint32_t frequency = location->message().gps().data_frequency();
      queue_limit_ =
          frequency == 0 ? 5 : 5 * static_cast<int>(std::min<uint32_t>(frequency, kWriterMaxQueueLimitFrequency));
      return true;
    }
    case event::FieldMapStartEvent::ID: {
      debug_writer_event("StartEvent");
      const auto* start = dynamic_cast<const event::FieldMapStartEvent*>(event.get());
      if (start == nullptr) return true;
      crop_year_ = start->cropYear();
      row_unit_modules_ = start->header().row_unit_modules;
      startRecording(start->fieldUuid(), start->format(), start->protobufFile(), start->header());
      return true;
    }
    case event::FieldMapStopEvent::ID: {
      debug_writer_event("StopEvent");
      if (const auto* stop = dynamic_cast<const event::FieldMapStopEvent*>(event.get())) {
        strict_ = stop->strict();
        stopRecording();
      }
      return true;
    }
    case event::FieldMapLegacyDataEvent::ID: {
      debug_writer_event("LegacyData");
      const auto* legacy = dynamic_cast<const event::FieldMapLegacyDataEvent*>(event.get());
      if (legacy != nullptr && file_kind_ == kRowDataFile) writeRowData(legacy->record(), now);
      return true;
    }
    case event::FieldMapSidedressDataEvent::ID: {
      debug_writer_event("LegacySidedressData");
      const auto* sidedress = dynamic_cast<const event::FieldMapSidedressDataEvent*>(event.get());
      if (sidedress != nullptr && file_kind_ == kSidedressFile) {
        writeSidedressData(sidedress->record().data(), sidedress->record().size(), now);
      }
      return true;
    }
    case event::FieldMapRestartEvent::ID: {
      debug_writer_event("RestartEvent");
      if (const auto* restart = dynamic_cast<const event::FieldMapRestartEvent*>(event.get())) {
        restartRecording(restart->newFile(), restart->splitIfLarge(), restart->header());
      }
      return true;
    }
    case event::PlanterCfgEvent::ID: {
      const auto* config = dynamic_cast<const event::PlanterCfgEvent*>(event.get());
      const std::shared_ptr<ThreadComm::DUConfigManagerImpl> manager = ThreadComm::DUConfigManagerImpl::instance();
      if (config != nullptr && manager) manager->set_thread_config(config->config());
      return true;
    }
    case event::FieldMapFieldChangeEvent::ID: {
      debug_writer_event("FieldChangeEvent");
      if (const auto* change = dynamic_cast<const event::FieldMapFieldChangeEvent*>(event.get())) {
        (open_ ? pending_field_uuid_ : field_uuid_) = change->fieldUuid();
      }
      return true;
    }
    case event::FieldMapProtoDataEvent::ID: {
      debug_writer_event("ProtoData");
      if (const auto* record = dynamic_cast<const event::FieldMapProtoDataEvent*>(event.get())) {
        queue_.push_back(*record);
      }
      return true;
    }
    default:
      return false;
  }
}

void FieldMapWriter::startRecording(const std::string& field_uuid, int32_t format, uint8_t protobuf_file,
                                    const FieldMapHeaderInfo& header) {
  if (open_) stopRecording();
  // The records that remain are the last seconds before the start.
  while (queue_.size() > static_cast<std::size_t>(queue_limit_)) dropOldestRecord();
  if (protobuf_file == 1 || opt::force_protobuf_field_map) {
    file_kind_ = kRecordFile;
  } else if (format == event::FieldMapStartEvent::kSidedressFormat) {
    file_kind_ = kSidedressFile;
  } else {
    file_kind_ = kRowDataFile;
  }
  field_uuid_ = field_uuid;
  if (openDataFile(header)) open_ = true;
}

void FieldMapWriter::stopRecording() {
  writeRecords(0);
  closeStream();
  open_ = false;
  if (!monitor_.activeFile().empty()) monitor_.finishFileInProgress();
  if (!pending_field_uuid_.empty()) field_uuid_ = std::exchange(pending_field_uuid_, {});
}

void FieldMapWriter::closeStream() {
  if (!stream_) return;
  if (std::fclose(stream_.release()) != 0) {
    debug_printf(DLOG_TS "FieldMapWriter: error closing %s\n", get_current_time_us(), path_.c_str());
  }
}

void FieldMapWriter::restartRecording(uint8_t new_file, uint8_t split_if_large, const FieldMapHeaderInfo& header) {
  if (new_file != 0) force_new_file_ = true;
  if (!open_ || !stream_) return;
  if (new_file == 1 || (split_if_large == 1 && file_bytes_ > kWriterSplitAboveBytes)) {
    stopRecording();
    if (openDataFile(header)) open_ = true;
  }
}

bool FieldMapWriter::checkDriveSpace(int64_t now, bool forced) {
  if (now == 0) now = clock_.monotonic_us();
  if (!forced && now - last_drive_check_ <= kWriterDriveCheckIntervalUs) return true;
  const float use = ThreadComm::system_info().data_drive_used_percent;
  if (use <= kWriterMaxDriveUsePercent) {
    last_drive_check_ = now;
    return true;
  }
  if (last_drive_check_ == 0) {
    debug_printf(DLOG_TS "Insufficient drive space on %s for field map data (%.0f%% used).\n", get_current_time_us(),
                 ".", static_cast<double>(use));
  }
  return false;
}

bool FieldMapWriter::openDataFile(const FieldMapHeaderInfo& header) {
  if (open_) stopRecording();
  if (!checkDriveSpace(0, true)) return false;
  if (!g_file_test(data_folder_.c_str(), G_FILE_TEST_IS_DIR)) {
    if (!g_file_test(".", G_FILE_TEST_IS_DIR)) {
      debug_printf(DLOG_TS "Data logging directory (%s) does not exist.\n", get_current_time_us(), ".");
      return false;
    }
    if (g_mkdir_with_parents(data_folder_.c_str(), 0777) != 0) {
      debug_printf(DLOG_TS "Error creating data logging directory (%s).\n", get_current_time_us(),
                   data_folder_.c_str());
      return false;
    }
  }
  if (field_uuid_.empty()) {
    debug_printf(DLOG_TS "Invalid field UUID.\n", get_current_time_us());
    return false;
  }
  path_ = data_folder_ + "/" + field_uuid_;
  if (g_mkdir_with_parents(path_.c_str(), 0777) != 0) {
    debug_printf(DLOG_TS "Error creating directory %s\n", get_current_time_us(), path_.c_str());
    path_.clear();
    return false;
  }
  const std::time_t seconds = static_cast<std::time_t>(clock_.wall_us() / 1'000'000);
  std::tm date{};
  local_time(seconds, &date);
  const int year = date.tm_year + 1900;
  const int month = date.tm_mon + 1;
  int n = 0;
  for (;; ++n) {
    path_ = field_map_data_file_name(data_folder_, field_uuid_, year, month, date.tm_mday, n);
    if (writer_file_exists(path_) || writer_file_exists(compressed_file_name(path_))) continue;
    if (claimWritingFile(path_)) break;
  }
  if (!writeHeader(header)) {
    path_.clear();
    return false;
  }
  int64_t start_size = 0;
  if (n > 0 && !force_new_file_) path_ = continuedFile(n, year, month, date.tm_mday, path_, &start_size);
  if (!openStream()) return false;
  monitor_.setFileInProgress(path_, start_size);
  insert_backlog_ = true;
  force_new_file_ = false;
  strict_ = 0;
  return true;
}

bool FieldMapWriter::writeHeader(const FieldMapHeaderInfo& header) {
  // Under a temporary name, so that a kill or a full drive never leaves a
  // data file without its header; a failure removes the temporary.
  ThreadComm::StagedFile staged(path_ + kHeaderTemporarySuffix, path_);
  if (!staged.open(false)) {
    io::note_write_error(errno, path_);
    debug_printf(DLOG_TS "Error opening log file %s\n", get_current_time_us(), path_.c_str());
    return false;
  }
  const FieldMapFileKind kind = file_kind_ == kRecordFile      ? FieldMapFileKind::kRecords
                                : file_kind_ == kSidedressFile ? FieldMapFileKind::kSidedress
                                                               : FieldMapFileKind::kRowData;
  errno = 0;
  const bool titled = write_field_map_title(staged.file(), kind);
  if (!ThreadComm::write_log_config_info(staged.file(), nullptr, row_unit_modules_.data(), header)) {
    io::note_write_error(errno, path_);
    debug_printf(DLOG_TS "Error writing configuration data to log file %s\n", get_current_time_us(), path_.c_str());
    return false;
  }
  const bool ended = std::fputs("[Data]\n", staged.file()) >= 0;
  if (!staged.finish() || !titled || !ended || !staged.commit()) {
    io::note_write_error(errno, path_);
    debug_printf(DLOG_TS "FieldMapWriter: error writing the header of %s\n", get_current_time_us(), path_.c_str());
    return false;
  }
  return true;
}

std::string FieldMapWriter::continuedFile(int n, int year, int month, int day, const std::string& new_file,
                                          int64_t* start_size) {
  const std::string previous = field_map_data_file_name(data_folder_, field_uuid_, year, month, day, n - 1);
  const int64_t size = writer_file_size(previous);
  // A file that was unpacked beside its .lz, or that ends inside a record,
  // is never appended to: the records appended would be lost or unreadable.
  if (size < 0 || size >= kWriterContinueBelowBytes || !headersMatch(previous, new_file, strict_) ||
      writer_file_exists(compressed_file_name(previous)) ||
      !field_map_records_complete(previous, kWriterContinueBelowBytes) || !claimWritingFile(previous)) {
    return new_file;
  }
  unlink(new_file.c_str());
  *start_size = size;
  return previous;
}

bool FieldMapWriter::openStream() {
  stream_.reset(std::fopen(path_.c_str(), "ab"));
  if (!stream_) {
    debug_printf(DLOG_TS "Error opening log file %s\n", get_current_time_us(), path_.c_str());
    path_.clear();
    return false;
  }
  // Unbuffered: a failed write leaves nothing behind in a buffer that a
  // later flush could add after the cut.
  std::setvbuf(stream_.get(), nullptr, _IONBF, 0);
  struct stat status {};
  file_bytes_ = fstat(fileno(stream_.get()), &status) == 0 ? static_cast<int64_t>(status.st_size) : 0;
  good_bytes_ = file_bytes_;
  return true;
}

void FieldMapWriter::dropOldestRecord() {
  if (const std::shared_ptr<protobuf::FieldMapDataSet>& log_set = queue_.front().logSet()) {
    log_collector_.noteDroppedRecord(*log_set);
  }
  queue_.pop_front();
}

void FieldMapWriter::clearOldData(int64_t now) {
  if (now - last_clear_ <= kWriterClearIntervalUs) return;
  if (opt::d_field_map) debug_printf(DLOG_TS "Clearing old data...\n", get_current_time_us());
  while (queue_.size() > 2 * static_cast<std::size_t>(queue_limit_)) dropOldestRecord();
  last_clear_ = now;
}

void FieldMapWriter::writeRowData(const planting_log_data_t& published, int64_t now) {
  if (!checkDriveSpace(now, false) || !stream_) return;
  // A copy: the published record is shared with the other subscribers.
  auto record = std::make_unique<planting_log_data_t>(published);
  int count = 0;
  for (int row = 0; row < kLegacyRows; ++row) {
    if (row_unit_modules_[row] != 1) continue;
    ++count;
    uint8_t* entry = record->rum[row];
    if (row > 0 && entry[0] == 0 && (entry[4] & 0x80) == 0) entry[0] = static_cast<uint8_t>(row);
  }
  record->rum_count = static_cast<uint8_t>(count);
  errno = 0;
  finishLegacyWrite(writeRowDataRecord(stream_.get(), *record, 0, row_unit_modules_.data()));
}

void FieldMapWriter::writeSidedressData(const uint8_t* record, std::size_t size, int64_t now) {
  if (!checkDriveSpace(now, false) || !stream_) return;
  errno = 0;
  finishLegacyWrite(std::fwrite(record, 1, size, stream_.get()) == size);
}

void FieldMapWriter::finishLegacyWrite(bool written) {
  if (!written || std::ferror(stream_.get()) != 0) {
    io::note_write_error(errno, path_);
    debug_printf(DLOG_TS "FieldMapWriter: record not written to %s\n", get_current_time_us(), path_.c_str());
    discardTornWrite();
    return;
  }
  struct stat status {};
  if (fstat(fileno(stream_.get()), &status) == 0) file_bytes_ = status.st_size;
  good_bytes_ = file_bytes_;
}

}  // namespace veltrin::subscriber
