// The gateway's creation, its bus events and the frames of paired sessions.
#include "companion/companion_app_gateway.h"

#include <span>
#include <utility>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "companion/command_frames.h"
#include "companion/companion_message_ids.h"
#include "companion/date_time_event.h"
#include "companion/protobuf_utils.h"
#include "companion/rx_update_event.h"
#include "companion/send_data_event.h"
#include "companion/system_info_data_event.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_events.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/byte_buffer.h"
#include "util/utc_time.h"

namespace veltrin::subscriber {
namespace {

namespace ids = veltrin::companion;
using veltrin::protobuf::utils::ProtobufUtils;

// Creates the gateway, ties it to the event bus and handles what arrives there. Two paths lead in:
// program events go through processEvent, which holds lock_ while it handles one, and companion
// frames go through processCompanionMessage, which takes no lock because it passes decoded data on
// without touching the state lock_ guards. The server starts only once system information has
// arrived, so create subscribes before it asks for that information. Packets built here leave as
// SendDataEvents on the same bus.
constexpr char kBusDispatcher[] = "default";
// Each id gets its own subscription in subscribe and is told apart again in
// processCompanionMessage. An id added here without a case there falls through to the command
// decoder, which ignores it unless it lies in the command range.
constexpr uint32_t kHandledIds[] = {ids::kSystemCommandId, ids::kVariableRateCommandId, ids::kSwathCommandId,
                                    ids::kDownForceCommandId, ids::kCffTreeRequestId, ids::kCffTreeId,
                                    ids::kPlanterConfigId, ids::kPlanterConfigChangesId};

void log_dropped(uint32_t id, const ByteBuffer& payload) {
  debug_printf(DLOG_TS "Companion message 0x%08X dropped: its %u bytes do not decode\n", get_current_time_us(), id,
               payload.remaining());
}

// Gives null when the object is not of the type its id suggests, so callers test the result. The
// pointer is borrowed and valid only while the event is held.
template <typename E>
const E* typed(const veltrin::event::EventPtr& event) {
  return dynamic_cast<const E*>(event.get());
}

}  // namespace

std::shared_ptr<CompanionAppGateway> CompanionAppGateway::create(companion::CompanionGatewayLinks& links, GatewaySetup setup) {
  std::shared_ptr<CompanionAppGateway> gateway(new CompanionAppGateway(links, std::move(setup)));
  // subscribe calls shared_from_this, which needs a shared_ptr that already owns the object, so
  // this step cannot move into the constructor.
  gateway->subscribe();
  // Data processing answers with the display settings and the system information.
  auto* command = static_cast<int32_t*>(ThreadComm::data_proc_in_alloc(sizeof(int32_t)));
  *command = PROC_CMD_PUBLISH_SETTINGS;
  // Posted after subscribing, so that the answer finds its subscriber in place.
  ThreadComm::data_proc_in_post(command);
  return gateway;
}

// setup.clock must not be null, as it is dereferenced here. The snapshot from the links fills
// config_ before the first ConfigDataEvent arrives. The server is only constructed, not started.
CompanionAppGateway::CompanionAppGateway(companion::CompanionGatewayLinks& links, GatewaySetup setup)
    : subscription_(veltrin::event::EventInfo{}, veltrin::event::kDefaultEventDispatcher, false),
      server_(setup.port, std::move(setup.keys)),
      links_(links),
      clock_(*setup.clock),
      logger_(kLoggerName),
      config_(links.current_config()) {}

CompanionAppGateway::~CompanionAppGateway() { veltrin::event::EventBus::instance().unsubscribeAll(this); }

void CompanionAppGateway::subscribe() {
  const std::shared_ptr<CompanionAppGateway> self = shared_from_this();
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  bus.subscribe<veltrin::event::ConfigDataEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  bus.subscribe<veltrin::event::DisplayConfigEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  bus.subscribe<veltrin::event::DeleteSwathEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  bus.subscribe<RxUpdateEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  bus.subscribe<veltrin::event::SystemInfoDataEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  bus.subscribe<mfi::event::dAroDateTimeEvent>(self, &CompanionAppGateway::processEvent, kBusDispatcher);
  CompanionAppGateway* gateway = this;
  for (const uint32_t id : kHandledIds) {
    veltrin::event::EventInfo filter;
    filter.id = id;
    filter.tag1 = ids::kCompanionSource;
    // The handler captures a plain pointer, so it does not itself keep the gateway alive; the
    // shared pointer is passed separately.
    subscription_.add(self, filter, [gateway](const veltrin::event::WrapperPtr& wrapper) {
      gateway->processCompanionMessage(wrapper->info().id, wrapper->buffer());
    });
  }
}

void CompanionAppGateway::processEvent(const veltrin::event::EventPtr& event) {
  // While the option is 0 even SystemInfoDataEvent is ignored, so a gateway that is not yet active
  // stays so and its server is not started.
  if (!event || opt::send_companion_data == 0) return;
  std::lock_guard<std::mutex> hold(lock_);
  switch (event->getId()) {
    case veltrin::event::SystemInfoDataEvent::ID:
      if (const auto* info = typed<veltrin::event::SystemInfoDataEvent>(event)) {
        takeSystemInfo(info->hardwareVersion(), info->serialNumber());
      }
      break;
    case veltrin::event::ConfigDataEvent::ID:
      // Not tied to active_: updateConfig stores the snapshot before activation too, and merely
      // sends nothing then.
      if (const auto* changed = typed<veltrin::event::ConfigDataEvent>(event)) updateConfig(changed->data(), false);
      break;
    case veltrin::event::DisplayConfigEvent::ID:
      if (const auto* display = typed<veltrin::event::DisplayConfigEvent>(event)) {
        username_ = display->config().cultora_username;
        if (active_ && opt::d_dump) debug_printf(DLOG_TS "DisplayConfigEvent received\n", get_current_time_us());
      }
      break;
    case RxUpdateEvent::ID:
      if (const auto* update = typed<RxUpdateEvent>(event); update && active_) {
        announceField(update->path(), update->fieldUuid());
      }
      break;
    case mfi::event::dAroDateTimeEvent::ID:
      if (const auto* time = typed<mfi::event::dAroDateTimeEvent>(event)) takeDateTime(time->timeUs());
      break;
    case veltrin::event::DeleteSwathEvent::ID:
      sendPacket(ids::kDeleteSwathId, nullptr, 0);
      break;
    default:
      break;
  }
}

void CompanionAppGateway::takeSystemInfo(uint32_t hardware_version, uint32_t serial_number) {
  hardware_version_ = hardware_version;
  serial_number_ = serial_number;
  // Later events only refresh the two numbers above. On the first one they are stored before the
  // server starts, so a session finds them filled in.
  if (active_) return;
  active_ = true;
  server_.start();
}

void CompanionAppGateway::takeDateTime(int64_t time_us) {
  debug_printf(DLOG_TS "dAro date/time update: %lli\n", get_current_time_us(), static_cast<long long>(time_us));
  if (time_us <= 0) return;
  const int64_t seconds = time_us / 1'000'000;
  // Whole seconds are compared, and the limit itself is refused: 1388793600999999 microseconds
  // become 1388793600 seconds and are ignored, while 1388793601000000 are one second later and
  // pass. The links are asked only for a time that is late enough.
  if (seconds <= kEarliestClockSeconds || links_.clock_already_set()) return;
  // Read before the clock is set, because the log line shows the old time beside the new one.
  const int64_t before = clock_.wall_us() / 1'000'000;
  links_.set_clock_from_companion(seconds);
  debug_printf(DLOG_TS "System date/time set from Cultora:  %s (%ld -> %ld)\n", get_current_time_us(),
               format_utc_time("%Y-%m-%d %H:%M:%S UTC", seconds * 1'000'000).c_str(), static_cast<long>(before),
               static_cast<long>(seconds));
}

void CompanionAppGateway::processCompanionMessage(uint32_t id, const ByteBuffer& payload) {
  switch (id) {
    case ids::kCffTreeRequestId:
      FieldConfig::send_full_cff();
      return;
    case ids::kCffTreeId: {
      veltrin::protobuf::ClientFarmFieldConfig tree;
      if (!ProtobufUtils::parseFromBuffer(payload, tree)) return log_dropped(id, payload);
      if (opt::d_field_config) debug_printf(DLOG_TS "Loading CFF protobuf from Cultora\n", get_current_time_us());
      loadTree(tree);
      return;
    }
    case ids::kPlanterConfigId: {
      auto config = std::make_shared<veltrin::config::PlanterConfig>();
      if (!ProtobufUtils::parseFromBuffer(payload, *config)) return log_dropped(id, payload);
      // config_ is left alone here; it follows when a ConfigDataEvent brings a new snapshot.
      links_.replace_config(std::move(config));
      return;
    }
    case ids::kPlanterConfigChangesId: {
      veltrin::config::PlanterConfigChanges change;
      if (!ProtobufUtils::parseFromBuffer(payload, change)) return log_dropped(id, payload);
      // The parts are moved out of the local message rather than copied. The mutable accessors
      // create a part that the message lacks, so both pointers are non-null and an absent part
      // becomes an empty one.
      auto changes = std::make_shared<veltrin::config::PlanterConfig>(std::move(*change.mutable_changes()));
      auto white_outs = std::make_shared<veltrin::config::WhiteOutList>(std::move(*change.mutable_white_outs()));
      veltrin::config::submit_changes(std::move(changes), std::move(white_outs));
      return;
    }
    default:
      // The result is not needed: a dropped command has already been logged by the decoder, and an
      // HTTP response calls for nothing here.
      companion::post_companion_command(id, std::span<const uint8_t>(payload.readPointer(), payload.remaining()));
      return;
  }
}

// Runs with lock_ held when called from setASConfig and without it for a tree frame. It must
// therefore not take lock_ itself, as std::mutex cannot be locked twice by one thread.
void CompanionAppGateway::loadTree(const veltrin::protobuf::ClientFarmFieldConfig& tree) {
  FieldConfig::load_cff(tree, nullptr, true, true);
}

void CompanionAppGateway::sendPacket(uint32_t id, const uint8_t* bytes, uint32_t length) {
  ByteBuffer payload;
  // A null pointer is fine with length 0, as for the swath deletion, whose id is the whole
  // message.
  if (length > 0) payload.append(bytes, length);
  veltrin::event::EventBus::instance().publish(std::make_shared<mfi::event::SendDataEvent>(id, payload));
}

}  // namespace veltrin::subscriber
