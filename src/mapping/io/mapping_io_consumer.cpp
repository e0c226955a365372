#include "mapping/io/mapping_io_consumer.h"

#include "geo/tiles/tile.h"
#include "packets/mapping_io_packets.h"
#include "platform/manual_reset_event.h"

namespace veltrin::mapping {
namespace {

using ThreadComm::MappingIoInPacket;

const ThreadComm::mapping_io_in_write_tile& as_write(const MappingIoInPacket& packet) {
  return static_cast<const ThreadComm::mapping_io_in_write_tile&>(packet);
}

}  // namespace

MappingIoConsumer::~MappingIoConsumer() {
  for (MappingIoInPacket* packet : held_) delete packet;
}

bool MappingIoConsumer::holds_same_write(const MappingIoInPacket& write) const {
  const auto& wanted = as_write(write);
  if (!wanted.tile) return false;
  for (const MappingIoInPacket* packet : held_) {
    if (packet->type() != ThreadComm::MAPPING_IO_IN_WRITE_TILE) continue;
    const auto& held = as_write(*packet);
    if (held.slot == wanted.slot && held.tile && held.tile->point() == wanted.tile->point()) return true;
  }
  return false;
}

MappingIoInPacket* MappingIoConsumer::next_packet() {
  MappingIoInPacket* pending_location = nullptr;
  while (drain_) {
    MappingIoInPacket* packet = ThreadComm::mapping_io_in_pop();
    if (packet == nullptr) break;
    if (packet->type() == ThreadComm::MAPPING_IO_IN_TRACTOR_LOCATION) {
      delete pending_location;
      pending_location = packet;
    } else if (packet->type() == ThreadComm::MAPPING_IO_IN_WRITE_TILE) {
      if (holds_same_write(*packet)) {
        delete packet;
      } else {
        held_.push_back(packet);
      }
    } else {
      held_.push_back(packet);
      drain_ = false;
    }
  }
  if (pending_location != nullptr) return pending_location;
  if (held_.empty()) {
    drain_ = true;
    return ThreadComm::mapping_io_in_wait_pop(ManualResetEvent::kInfinite);
  }
  MappingIoInPacket* first = held_.front();
  held_.pop_front();
  return first;
}

}  // namespace veltrin::mapping
