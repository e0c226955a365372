// The companion gateway's received messages on any bytes: the frames of its
// ids from a paired session, and the accessory sync requests the event
// factory makes of theirs. Each input is a list of frames: one byte picks
// the kind, two (little end first) give the payload's length. A planter
// configuration replaces the display's only when it decodes whole; a
// request is taken only when it decodes whole and passes its checks, and a
// refused one holds an empty message.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "PlanterConfig.pb.h"
#include "companion/accessory_sync_checks.h"
#include "companion/accessory_sync_events.h"
#include "companion/companion_app_gateway.h"
#include "companion/companion_gateway_links.h"
#include "companion/companion_message_ids.h"
#include "fuzz/support/frame_list.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/data_proc_packets.h"
#include "proto/bounded_parse.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"

namespace {

namespace ids = veltrin::companion;
namespace as = veltrin::accessorysync::protobuf;
using veltrin::subscriber::CompanionAppGateway;

constexpr uint32_t kGatewayIds[] = {ids::kSystemCommandId,   ids::kVariableRateCommandId, ids::kSwathCommandId,
                                    ids::kDownForceCommandId, ids::kCffTreeRequestId,      ids::kCffTreeId,
                                    ids::kPlanterConfigId,    ids::kPlanterConfigChangesId};
constexpr uint8_t kGatewayKinds = sizeof kGatewayIds / sizeof kGatewayIds[0];
enum Kind : uint8_t { kFieldList = kGatewayKinds, kFieldFilesRequest, kUserName, kKinds };

// Counts the replacements; everything else does nothing.
class CountingLinks : public ids::CompanionGatewayLinks {
 public:
  ThreadComm::ConfigData current_config() override { return {}; }
  void replace_config(std::shared_ptr<const veltrin::config::PlanterConfig>) override { ++replaced; }
  void set_companion_username(const std::string&) override {}
  ids::PlanterControlConfigRecord planter_control_config_record(const veltrin::config::PlanterConfig&) override {
    return {};
  }
  bool clock_already_set() override { return true; }
  void set_clock_from_companion(int64_t) override {}

  int replaced = 0;
};

template <typename Event>
void request(const uint8_t* data, std::size_t size) {
  Event event;
  ByteBuffer buffer(data, static_cast<uint32_t>(size));
  event.deserialize(buffer);
  if (!event.accepted()) {
    if (event.message().ByteSizeLong() != 0) std::abort();
    return;
  }
  if (!ids::is_acceptable(event.message())) std::abort();
}

void drain_data_proc_inbox() {
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder& folder = fuzz::working_scratch_folder("config");
  static CountingLinks links;
  static const std::shared_ptr<CompanionAppGateway> gateway = CompanionAppGateway::create(
      links, {0, std::make_shared<veltrin::mfi::PairingKeyStore>(folder.path() + "/no.key")});
  drain_data_proc_inbox();

  fuzz::FrameList frames(data, size, kKinds);
  fuzz::Frame frame;
  while (frames.next(&frame)) {
    const uint8_t kind = frame.kind;
    const uint8_t* payload = frame.payload;
    const std::size_t length = frame.length;
    switch (kind) {
      case kFieldList:
        request<veltrin::accessorysync::event::AccessorySyncFieldListEvent>(payload, length);
        break;
      case kFieldFilesRequest:
        request<veltrin::accessorysync::event::AccessorySyncFieldFilesRequestEvent>(payload, length);
        break;
      case kUserName:
        request<veltrin::accessorysync::event::AccessorySyncUpdateUsernameEvent>(payload, length);
        break;
      default: {
        const int replaced = links.replaced;
        gateway->processCompanionMessage(kGatewayIds[kind], ByteBuffer(payload, static_cast<uint32_t>(length)));
        veltrin::config::PlanterConfig config;
        const bool decodes = veltrin::protobuf::parse_bounded(payload, length, &config);
        const int expected = kGatewayIds[kind] == ids::kPlanterConfigId && decodes ? 1 : 0;
        if (links.replaced - replaced != expected) std::abort();
        break;
      }
    }
  }
  drain_data_proc_inbox();
  fuzz::drain_debug_log();
  return 0;
}
