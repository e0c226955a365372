/*
 * Connects posted DC packets to the sharer's send queue: viewing() reports the viewer role, and
 * share() passes a record on only while sharing is enabled and its type is a shared one.
 */
#include "companion/display_sharing/data_comm_route.h"

#include <span>

#include "companion/display_sharing/stream_types.h"
#include "companion/remote_display.h"
#include "packets/data_comm_packets.h"

namespace {

class DisplaySharingDataComm : public ThreadComm::DataCommSharing {
 public:
  bool viewing() override { return remote_display_is_enabled(); }

  void share(const void* record, std::size_t size) override {
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(record), size);
    if (display_sharing_is_enabled() && dc_packet_is_shared(ThreadComm::dc_body_type(bytes))) {
      remote_display_send(bytes);
    }
  }
};

}  // namespace

ThreadComm::DataCommSharing& display_sharing_data_comm() {
  // Built on the first call; later calls return the same object.
  static DisplaySharingDataComm sharing;
  return sharing;
}
