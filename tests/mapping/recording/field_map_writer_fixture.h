// The field-map writer on the test thread: a temporary working folder, a
// registered configuration, a drive use the test sets, a hand-moved clock
// dated 28 April 2017, and helpers that build the writer's events.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "config_manager/system_info.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/system_location_data_event.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_record.h"
#include "mapping/recording/field_map_writer.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"
#include "support/recording_config_manager.h"
#include "support/scoped_live_field.h"
#include "support/temp_dir.h"
#include "util/protocol_packet.h"

// Runs a real field-map writer on the calling thread, in a temporary working folder with a clock
// that moves only when told to. Tests hand it events through start, stop, location, send and
// deliver, and these go straight into processEvent, so the files can be checked as soon as a call
// returns. What was written is read back through data_file and records_of. The drive use is a
// static value that the writer sees through the registered system-info source, so the constructor
// resets it and the destructor unregisters the source.
class FieldMapWriterFixture : public BusTest {
 protected:
  static constexpr char kField[] = "field-1";
  // 28 April 2017, 12:00 UTC: the same date in every time zone in use.
  static constexpr int64_t kWallUs = 1'493'380'800'000'000;

  FieldMapWriterFixture() : working_(dir_.path()), clock_(1'000'000'000, kWallUs) {
    // Static, so a value set by an earlier test, such as 96, would otherwise carry over into this
    // one.
    drive_use = 50.0f;
    ThreadComm::set_system_info_source(&info);
  }
  ~FieldMapWriterFixture() override {
    // Members are destroyed only after this body, so the writer is ended here, while the
    // system-info source is still registered.
    writer_.reset();
    ThreadComm::set_system_info_source(nullptr);
  }

  static ThreadComm::SystemInfo info() {
    ThreadComm::SystemInfo out;
    out.data_drive_used_percent = drive_use;
    return out;
  }

  template <typename E, typename... Args>
  void deliver(Args&&... args) {
    writer_->processEvent(std::make_shared<E>(std::forward<Args>(args)...));
  }
  void start(const std::string& uuid = kField, uint8_t protobuf_file = 1, int32_t format = 0) {
    FieldMapHeaderInfo header;
    header.row_unit_modules[0] = 1;
    deliver<veltrin::event::FieldMapStartEvent>(uuid, 2017, format, protobuf_file, header);
  }
  void stop(int32_t strict = 0) { deliver<veltrin::event::FieldMapStopEvent>(strict); }
  void location(uint32_t frequency) {
    auto event = std::make_shared<veltrin::event::SystemLocationDataEvent>();
    event->message().mutable_gps()->set_data_frequency(frequency);
    writer_->processEvent(event);
  }
  // A record of the set, its system-log entries in the log part at its end.
  static std::shared_ptr<veltrin::event::FieldMapProtoDataEvent> record(const veltrin::protobuf::FieldMapDataSet& set) {
    // Works on a copy: the swap below empties its log entries, and the caller's set must keep its
    // own.
    veltrin::protobuf::FieldMapDataSet data = set;
    auto log_set = std::make_shared<veltrin::protobuf::FieldMapDataSet>();
    log_set->mutable_system_log_event()->Swap(data.mutable_system_log_event());
    // Two serialised protobuf messages set end to end parse as one merged message, so a reader
    // sees a single set. The log part's size goes along with the event and tells where that part
    // begins.
    const std::string bytes = data.SerializeAsString() + log_set->SerializeAsString();
    return std::make_shared<veltrin::event::FieldMapProtoDataEvent>(packet_of(bytes), log_set,
                                                                    static_cast<int32_t>(log_set->ByteSizeLong()));
  }
  // A record of raw bytes with no log part: the writer does not decode.
  static std::shared_ptr<veltrin::event::FieldMapProtoDataEvent> raw_record(std::size_t size) {
    return std::make_shared<veltrin::event::FieldMapProtoDataEvent>(
        packet_of(std::string(size, '\x2A')), std::make_shared<veltrin::protobuf::FieldMapDataSet>(), 0);
  }
  static veltrin::protobuf::FieldMapDataSet located(uint64_t time, std::vector<uint32_t> log_ids = {}) {
    veltrin::protobuf::FieldMapDataSet set;
    // The time doubles as the record's number, by which tests recognise it in the file.
    set.add_location()->set_monotonic_time_usec(time);
    for (uint32_t id : log_ids) {
      veltrin::protobuf::SystemLogEntry* entry = set.add_system_log_event();
      entry->set_internal_id(id);
      entry->set_state(veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_INACTIVE);
    }
    return set;
  }
  void send(const veltrin::protobuf::FieldMapDataSet& set) { writer_->processEvent(record(set)); }

  static std::string data_file(int n, const std::string& uuid = kField) {
    char name[64];
    // The leading "./" matters, because tests compare this text with the writer's path(). The
    // fixed parts take 36 characters, which leaves 27 for the uuid before the name is cut.
    std::snprintf(name, sizeof name, "./data/%s/field_map_2017_04_28_%03d.dat", uuid.c_str(), n);
    return name;
  }
  // The records after the file's "[Data]" line; fails the test when the file
  // does not end on a whole record.
  static std::vector<veltrin::protobuf::FieldMapDataSet> records_of(const std::string& path) {
    const std::string text = read_file_text(path);
    const std::size_t data = text.find("[Data]\n");
    // ASSERT macros cannot be used in a function that returns a value, hence EXPECT and the
    // explicit return.
    EXPECT_NE(data, std::string::npos) << path;
    std::vector<veltrin::protobuf::FieldMapDataSet> out;
    if (data == std::string::npos) return out;
    // Seven is the length of "[Data]\n". The reader only views body, which therefore has to
    // outlive it.
    const std::string body = text.substr(data + 7);
    FieldMapRecordReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    veltrin::protobuf::FieldMapDataSet set;
    FieldMapRecordReader::Status status;
    while ((status = reader.next(set)) == FieldMapRecordReader::Status::kRecord) out.push_back(set);
    EXPECT_EQ(status, FieldMapRecordReader::Status::kEnd) << path;
    return out;
  }

  static inline float drive_use = 50.0f;
  // Declaration order counts: working_ needs dir_, and writer_ is built from clock_, so it comes
  // last and is destroyed before them.
  TempDir dir_;
  ScopedWorkingDir working_;
  ScopedConfigManager config_;
  ScopedLiveField live_field_;
  ManualClock clock_;
  std::shared_ptr<veltrin::subscriber::FieldMapWriter> writer_ =
      std::make_shared<veltrin::subscriber::FieldMapWriter>(clock_);

 private:
  static std::shared_ptr<ProtocolPacket> packet_of(const std::string& bytes) {
    auto packet = std::make_shared<ProtocolPacket>(int32_t(0xE0000037), static_cast<uint32_t>(bytes.size()));
    // An empty payload has no first byte to point at, so the copy is skipped.
    if (!bytes.empty()) std::memcpy(packet->payload().pointerAt(0), bytes.data(), bytes.size());
    return packet;
  }
};
