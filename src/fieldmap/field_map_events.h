// Events of field-map recording: one encoded record on its way from the
// collector to the writer, the writer's transfer commands, and the request
// to start the writer's compressor afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "event/event_object.h"
#include "packets/field_transfer_types.h"

class ProtocolPacket;

namespace veltrin::protobuf {
class FieldMapDataSet;
}

namespace veltrin::event {

// The packet (type 0xE0000037) holds the whole encoded record; its last
// logSetSize() bytes encode logSet(), the record's system-log entries.
// Copies share the packet and the log set.
class FieldMapProtoDataEvent : public EventWrapper<0xE0000046> {
 public:
  FieldMapProtoDataEvent() = default;
  FieldMapProtoDataEvent(std::shared_ptr<ProtocolPacket> packet, std::shared_ptr<protobuf::FieldMapDataSet> log_set,
                         int32_t log_set_size)
      : packet_(std::move(packet)), log_set_(std::move(log_set)), log_set_size_(log_set_size) {}

  const std::shared_ptr<ProtocolPacket>& packet() const { return packet_; }
  const std::shared_ptr<protobuf::FieldMapDataSet>& logSet() const { return log_set_; }
  int32_t logSetSize() const { return log_set_size_; }

 private:
  std::shared_ptr<ProtocolPacket> packet_;
  std::shared_ptr<protobuf::FieldMapDataSet> log_set_;
  int32_t log_set_size_ = 0;
};

// Commands 0 to 17 go to the transfer driver; TRANSFER_CONTINUE runs the writer's
// transfer pump again.
class FieldMapTransferCommandEvent : public EventWrapper<0xE0000033> {
 public:
  static constexpr int32_t TRANSFER_CONTINUE = 20;

  FieldMapTransferCommandEvent() = default;
  FieldMapTransferCommandEvent(int32_t command, uint32_t display_serial, int32_t crop_year)
      : command_(command), display_serial_(display_serial), crop_year_(crop_year) {}

  int32_t command() const { return command_; }
  uint32_t displaySerial() const { return display_serial_; }
  int32_t cropYear() const { return crop_year_; }
  // The backup set to restore.
  std::string& text() { return text_; }
  const std::string& text() const { return text_; }
  // The selected data, matched by crop year and folder.
  std::vector<FieldTransferItem>& items() { return items_; }
  const std::vector<FieldTransferItem>& items() const { return items_; }

 private:
  int32_t command_ = 0;
  uint32_t display_serial_ = 0;
  int32_t crop_year_ = 0;
  std::string text_;
  std::vector<FieldTransferItem> items_;
};

// Starts the field-map writer's compressor afresh; no payload.
class FieldMapCompressorInitEvent : public EventWrapper<0xE0000040> {};

}  // namespace veltrin::event
