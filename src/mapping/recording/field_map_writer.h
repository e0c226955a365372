// FieldMapWriter: writes the field-map records the collector publishes into
// one data file per field and run under "./data/<uuid>/", opening,
// continuing, splitting and closing files as recording starts, restarts and
// stops; keeps the last seconds of records while no file is open; and is
// the one component that changes the data and mapping folders for the rest
// of the program (file requests, summaries, the companion's file list and
// deletions, transfers and the compressor start). Everything runs on the
// dispatcher "field_map_writer".
//
// Recording states: Closed (no stream) and Open. A record that cannot be
// written whole is cut off the file again and counts as dropped: its
// system-log entries stay in the backlog for the next file that is written.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "config/planter/row_flags.h"
#include "event/initializer.h"
#include "event/subscriber.h"
#include "event/subscriber_callback.h"
#include "fieldmap/field_map_events.h"
#include "mapping/recording/field_file_monitor.h"
#include "platform/clock_source.h"
#include "syslog/system_log_collector.h"

struct FieldMapHeaderInfo;
struct planting_log_data_t;

namespace veltrin::event {
class EventSubscription;
class FieldMapFileDeleteEvent;
class FieldMapFileGenericWriteEvent;
class FieldMapSummaryDataEvent;
class FieldMapFileCopyEvent;
}  // namespace veltrin::event

namespace veltrin::subscriber {

class FieldMapWriter : public event::Subscriber,
                       public event::Initializer,
                       public std::enable_shared_from_this<FieldMapWriter> {
 public:
  enum FileKind : int { kRowDataFile = 0, kSidedressFile = 1, kRecordFile = 2 };
  static constexpr char kDispatcher[] = "field_map_writer";
  static constexpr char kMappingFolder[] = "./mapping";

  explicit FieldMapWriter(ClockSource& clock = system_clock_source());
  ~FieldMapWriter() override;
  FieldMapWriter(const FieldMapWriter&) = delete;
  FieldMapWriter& operator=(const FieldMapWriter&) = delete;

  // Subscribes the writer's events on "field_map_writer", registers for the
  // companion's file list and asks data processing for the configuration.
  void initialize() override;
  void processEvent(const event::EventPtr& event) override;

  // Writes a file for a requester: appended, or replaced through a
  // temporary file. The error text, empty on success.
  std::string writeFile(const std::string& name, const std::string& content, bool append);
  std::string writeSummaryFile(int32_t number, bool sidedress, const FieldMapHeaderInfo& header,
                               const std::string& bytes);
  // Deletes what the companion's list names inside the watch folders.
  void onFileTransferList(const filetransfer::protobuf::FileTransferList& list);

  bool isOpen() const { return open_; }
  const std::string& path() const { return path_; }
  int fileKind() const { return file_kind_; }
  int queueLimit() const { return queue_limit_; }
  std::size_t queuedRecords() const { return queue_.size(); }
  int32_t transferState() const { return transfer_state_; }
  FieldFileMonitor& monitor() { return monitor_; }
  const SystemLogCollector& logCollector() const { return log_collector_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  // Recording.
  void startRecording(const std::string& field_uuid, int32_t format, uint8_t protobuf_file,
                      const FieldMapHeaderInfo& header);
  void stopRecording();
  void restartRecording(uint8_t new_file, uint8_t split_if_large, const FieldMapHeaderInfo& header);
  bool openDataFile(const FieldMapHeaderInfo& header);
  // Writes the header of a new data file at path_; false when it failed,
  // with nothing left at path_.
  bool writeHeader(const FieldMapHeaderInfo& header);
  // The file to append to: the new one, or the previous one of the day
  // when it may be continued. Sets *start_size.
  std::string continuedFile(int n, int year, int month, int day, const std::string& new_file, int64_t* start_size);
  bool openStream();
  void closeStream();
  bool checkDriveSpace(int64_t now, bool forced);
  int64_t writeRecords(int64_t now);
  // Writes the record whole; false when it could not be.
  bool writeRecord(const event::FieldMapProtoDataEvent& record, const std::string& backlog);
  // Cuts the file back to its last whole record after a failed write.
  void discardTornWrite();
  void dropOldestRecord();
  void clearOldData(int64_t now);
  void writeRowData(const planting_log_data_t& record, int64_t now);
  void writeSidedressData(const uint8_t* record, std::size_t size, int64_t now);
  // Notes a legacy record written or failed.
  void finishLegacyWrite(bool written);

  // File services.
  // The bus subscriptions of the file events and of the companion's list.
  void subscribeFileEvents();
  void handleCompressorInit();
  void handleCopy(event::FieldMapFileCopyEvent& request);
  void handleDelete(event::FieldMapFileDeleteEvent& request);
  void handleGenericWrite(event::FieldMapFileGenericWriteEvent& request);
  void handleSummary(event::FieldMapSummaryDataEvent& request);
  void handleTransferCommand(const event::FieldMapTransferCommandEvent& command);
  void runTransferPump();
  // Exports the test stand's log, numbered by the display's serial number,
  // whenever the file list is updated.
  void exportTestStandLog();

  bool handleRecordingEvent(const event::EventPtr& event, int64_t now);
  bool handleFileEvent(const event::EventPtr& event);

  ClockSource& clock_;
  std::unique_ptr<event::EventSubscription> companion_subscription_;
  FieldFileMonitor monitor_;
  SystemLogCollector log_collector_;
  std::string data_folder_;
  uint32_t display_serial_ = 0;
  int32_t crop_year_ = 2012;
  std::string field_uuid_;
  std::string pending_field_uuid_;
  std::string path_;
  std::array<int32_t, config::kRowListSize> row_unit_modules_{};
  bool open_ = false;
  int file_kind_ = kRowDataFile;
  int32_t strict_ = 0;
  int32_t transfer_state_ = 0;
  bool force_new_file_ = false;
  std::unique_ptr<std::FILE, FileCloser> stream_;
  std::deque<event::FieldMapProtoDataEvent> queue_;
  bool insert_backlog_ = false;
  int64_t last_drive_check_ = 0;
  int64_t last_write_ = 0;
  int64_t last_clear_ = 0;
  int queue_limit_ = 25;
  // The file's size: at opening plus what was written since.
  int64_t file_bytes_ = 0;
  // The end of the last whole record.
  int64_t good_bytes_ = 0;
};

}  // namespace veltrin::subscriber
