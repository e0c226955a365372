// Events that the data processing thread publishes. PerformanceDataEvent is
// in performance_data_event.h, SystemInfoDataEvent (which the companion
// gateway takes) in companion/system_info_data_event.h. Time values are
// microseconds of the monotonic program clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "FieldMapData.pb.h"
#include "companion/system_info_data_event.h"
#include "event/event_object.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_header_info.h"
#include "fieldmap/planting_log_data.h"
#include "platform/clock.h"

namespace veltrin::event {

// Planting figures at timeUs() for the GPS fix of gpsTimeUs().
class PlantingDataEvent : public ProtobufEventWrapper<0xE0000026, protobuf::PlantingData> {
 public:
  PlantingDataEvent() = default;
  PlantingDataEvent(int64_t time_us, int64_t gps_time_us) : time_us_(time_us), gps_time_us_(gps_time_us) {}
  int64_t timeUs() const { return time_us_; }
  int64_t gpsTimeUs() const { return gps_time_us_; }

 private:
  int64_t time_us_ = 0;
  int64_t gps_time_us_ = 0;
};

class DiagnosticDataEvent : public ProtobufEventWrapper<0xE0000029, protobuf::DiagnosticData> {
 public:
  DiagnosticDataEvent() : time_us_(get_monotonic_time_us()) {}
  explicit DiagnosticDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_;
};

// timeUs(): the monotonic_time_usec of the row data the figures come from.
class ProcessedSeedDataEvent : public ProtobufEventWrapper<0xE000002E, protobuf::ProcessedSeedData> {
 public:
  ProcessedSeedDataEvent() = default;
  explicit ProcessedSeedDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_ = 0;
};

class ProcessedRowUnitDataEvent : public ProtobufEventWrapper<0xE000003A, protobuf::ProcessedRowUnitData> {
 public:
  ProcessedRowUnitDataEvent() = default;
  explicit ProcessedRowUnitDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_ = 0;
};

class FieldMapStartEvent : public EventWrapper<0xE0000030> {
 public:
  static constexpr int32_t kSidedressFormat = 2;

  FieldMapStartEvent() = default;
  // drive_flag: electric row drives or seeds counted by the row modules;
  // record_time_us: the time of the row data that started logging.
  FieldMapStartEvent(std::string field_uuid, int32_t crop_year, int32_t format, uint8_t protobuf_file,
                     FieldMapHeaderInfo header, uint8_t drive_flag = 0, int64_t record_time_us = 0)
      : field_uuid_(std::move(field_uuid)),
        crop_year_(crop_year),
        format_(format),
        protobuf_file_(protobuf_file),
        header_(std::move(header)),
        drive_flag_(drive_flag),
        record_time_us_(record_time_us) {}

  const std::string& fieldUuid() const { return field_uuid_; }
  int32_t cropYear() const { return crop_year_; }
  int32_t format() const { return format_; }
  uint8_t protobufFile() const { return protobuf_file_; }
  const FieldMapHeaderInfo& header() const { return header_; }
  uint8_t driveFlag() const { return drive_flag_; }
  int64_t recordTimeUs() const { return record_time_us_; }

 private:
  std::string field_uuid_;
  int32_t crop_year_ = 0;
  int32_t format_ = 0;
  uint8_t protobuf_file_ = 0;
  FieldMapHeaderInfo header_;
  uint8_t drive_flag_ = 0;
  int64_t record_time_us_ = 0;
};

// The flag is the writer's strict-comparison flag for its next file.
class FieldMapStopEvent : public EventWrapper<0xE0000031> {
 public:
  FieldMapStopEvent() = default;
  explicit FieldMapStopEvent(int32_t strict) : strict_(strict) {}
  int32_t strict() const { return strict_; }

 private:
  int32_t strict_ = 0;
};

// One record of the older field-map file.
class FieldMapLegacyDataEvent : public EventWrapper<0xE0000034> {
 public:
  FieldMapLegacyDataEvent() = default;
  explicit FieldMapLegacyDataEvent(const planting_log_data_t& record) : record_(record) {}
  const planting_log_data_t& record() const { return record_; }
  // Filled in place before the record is published.
  planting_log_data_t& record() { return record_; }

 private:
  planting_log_data_t record_{};
};

class FieldMapSidedressDataEvent : public EventWrapper<0xE0000035> {
 public:
  static constexpr std::size_t kRecordBytes = 200;

  FieldMapSidedressDataEvent() = default;
  explicit FieldMapSidedressDataEvent(const std::array<uint8_t, kRecordBytes>& record) : record_(record) {}
  const std::array<uint8_t, kRecordBytes>& record() const { return record_; }
  // Filled in place before the record is published.
  std::array<uint8_t, kRecordBytes>& record() { return record_; }

 private:
  std::array<uint8_t, kRecordBytes> record_{};
};

// A flag counts as set when it equals 1.
class FieldMapFormatEvent : public EventWrapper<0xE0000036> {
 public:
  FieldMapFormatEvent() = default;
  FieldMapFormatEvent(int32_t system_mode, uint8_t rows_by_time, uint8_t rows_by_sequence)
      : system_mode_(system_mode), rows_by_time_(rows_by_time), rows_by_sequence_(rows_by_sequence) {}
  int32_t systemMode() const { return system_mode_; }
  uint8_t rowsByTime() const { return rows_by_time_; }
  uint8_t rowsBySequence() const { return rows_by_sequence_; }

 private:
  int32_t system_mode_ = 0;
  uint8_t rows_by_time_ = 0;
  uint8_t rows_by_sequence_ = 0;
};

class FieldMapRestartEvent : public EventWrapper<0xE0000038> {
 public:
  FieldMapRestartEvent() = default;
  FieldMapRestartEvent(uint8_t new_file, uint8_t split_if_large, FieldMapHeaderInfo header)
      : new_file_(new_file), split_if_large_(split_if_large), header_(std::move(header)) {}
  uint8_t newFile() const { return new_file_; }
  uint8_t splitIfLarge() const { return split_if_large_; }
  const FieldMapHeaderInfo& header() const { return header_; }

 private:
  uint8_t new_file_ = 0;
  uint8_t split_if_large_ = 1;
  FieldMapHeaderInfo header_;
};

class FieldMapFieldChangeEvent : public EventWrapper<0xE000003F> {
 public:
  FieldMapFieldChangeEvent() = default;
  explicit FieldMapFieldChangeEvent(std::string field_uuid) : field_uuid_(std::move(field_uuid)) {}
  const std::string& fieldUuid() const { return field_uuid_; }

 private:
  std::string field_uuid_;
};

}  // namespace veltrin::event
