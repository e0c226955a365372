#include "mapping/io/mapping_io_thread.h"

#include <memory>
#include <new>
#include <thread>

#include "mapping/io/mapping_io_consumer.h"
#include "mapping/io/mapping_io_handler.h"
#include "mapping/sharing/coverage_sharing_manager.h"
#include "packets/mapping_control_packets.h"
#include "packets/mapping_io_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace veltrin::mapping {
namespace {

// Asks the mapping control thread to redraw the pixels of a tile that came
// from the cloud.
void post_cloud_tile_redraw(const GenericRectangle<MapPoint>& area) {
  void* memory = ThreadComm::mapping_control_in_alloc(sizeof(MappingControlRectPacket));
  ThreadComm::mapping_control_in_post(
      new (memory) MappingControlRectPacket{MAPPING_CONTROL_IN_CLOUD_TILE_RECEIVED, area.min.x, area.min.y, area.max.x,
                                            area.max.y, static_cast<uint8_t>(area.empty ? 1 : 0)});
}

class ManagerSharing : public MappingIoSharing {
 public:
  ManagerSharing() : manager_(post_cloud_tile_redraw) {}
  void set_map(std::shared_ptr<TileMap> map, const std::string& uuid) override {
    manager_.set_map(std::move(map), uuid);
  }
  void set_tractor_location(MapPoint location) override { manager_.set_tractor_location(location); }
  void write_tile(std::shared_ptr<Tile> tile) override { manager_.write_tile(std::move(tile)); }
  void set_streaming_coverage_mode(bool enabled) override { manager_.set_streaming_coverage_mode(enabled); }

 private:
  CoverageSharingManager manager_;
};

void run_mapping_io_thread() {
  MappingIoConsumer consumer;
  // The sharing goes before the slots, as the handler holds it.
  auto sharing = std::make_unique<ManagerSharing>();
  {
    MappingIoHandler handler(*sharing);
    for (;;) {
      std::unique_ptr<ThreadComm::MappingIoInPacket> packet(consumer.next_packet());
      if (!handler.handle(*packet)) break;
    }
    sharing.reset();
  }
  // Packets posted after the stop are freed unhandled.
  while (ThreadComm::MappingIoInPacket* late = ThreadComm::mapping_io_in_pop()) delete late;
}

std::unique_ptr<std::thread>& mapping_io_thread_holder() {
  static std::unique_ptr<std::thread> thread;
  return thread;
}

}  // namespace

bool start_mapping_io_thread() {
  std::unique_ptr<std::thread>& thread = mapping_io_thread_holder();
  if (thread != nullptr) return false;
  try {
    thread = std::make_unique<std::thread>(run_mapping_io_thread);
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void stop_mapping_io_thread() {
  std::unique_ptr<std::thread>& thread = mapping_io_thread_holder();
  if (thread == nullptr) return;
  ThreadComm::mapping_io_in_post(new ThreadComm::mapping_io_in_packet(ThreadComm::MAPPING_IO_IN_STOP));
  thread->join();
  thread.reset();
}

}  // namespace veltrin::mapping
