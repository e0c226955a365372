/*
 * Passes the requests of the downforce code on to the thread queues, popups, system event log,
 * configuration edits, display sharing and event bus. The one object behind
 * default_down_force_outputs() keeps no state, so no call depends on an earlier one. GUI bytes and
 * Nimbrel data are copied, so the caller keeps its own, while a command changes hands for good.
 * Only the commits report back whether they succeeded.
 */
#include "dataproc/down_force/down_force_outputs.h"

#include <cstring>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "config/change_set/change_set.h"
#include "config/edits/down_force/down_force_edits.h"
#include "config/edits/planter/sensor_edits.h"
#include "config/health_checks/monitor_settings.h"
#include "dataproc/events/field_summary_events.h"
#include "event/event_bus.h"
#include "packets/data_comm_packets.h"
#include "packets/dc_down_force_packets.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_popup.h"
#include "packets/packet_bytes.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

namespace {

class RealDownForceOutputs final : public DownForceOutputs {
 public:
  void post_gui(int32_t type, const void* bytes, std::size_t size) override {
    // One buffer holds the type and, right behind it, the payload: 20 bytes of payload take 24 in
    // all.
    auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + size));
    // Without a buffer the packet is dropped, and the caller is not told.
    if (packet == nullptr) return;
    std::memcpy(packet, &type, sizeof type);
    std::memcpy(packet + sizeof type, bytes, size);
    ThreadComm::gui_in_post(packet);
  }

  void send_command(std::unique_ptr<ThreadComm::CommInPacket> command) override {
    // release() keeps the unique_ptr from deleting a packet that the other thread has still to
    // read.
    ThreadComm::post_comm_in(command.release());
  }

  void show_popup(const std::string& text) override {
    Gui::Popup popup;
    popup.set_text(text.c_str());
    popup.post();
  }

  void post_event(int32_t code, int32_t component, bool active, const std::string& text) override {
    syslog_post_event(code, component, active, 0, text.c_str(), nullptr);
  }

  // Component 0 and no text; the 1 in fourth place, where post_event() passes 0, sets the tracked
  // kind apart.
  void post_tracked_event(int32_t code, bool active) override { syslog_post_event(code, 0, active, 1, "", nullptr); }

  bool commit_system_enabled(bool enabled) override {
    // A new change set for each call keeps a commit from carrying the edits of another. Only the
    // ok flag is passed back, not the cause of a refusal.
    return veltrin::config::set_down_force_system_enabled(
               veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), enabled)
        .ok;
  }

  bool commit_control_mode(int32_t mode) override {
    return veltrin::config::set_down_force_control_mode(
               veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(),
               static_cast<veltrin::config::PlanterConfig_DownForce_ControlMode>(mode))
        .ok;
  }

  bool commit_zero_offsets(const LoadSensorOffsets& offsets) override {
    return veltrin::config::set_planter_sensors_load_row_zero_offsets(
               veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), offsets)
        .ok;
  }

  bool commit_nimbrel_timestamp(uint32_t seconds) override {
    return veltrin::config::set_health_check_timestamps_nimbrel(
               veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), seconds)
        .ok;
  }

  // The viewers' down-force control record.
  void share_enabled(int32_t enabled) override {
    if (!display_sharing_is_enabled()) return;
    // The braces zero the fields that are not set below, as the record goes out as raw bytes.
    ThreadComm::DcKvControlPacket record{};
    record.header = {ThreadComm::DC_PACKET_TYPE_KV_CONTROL, 0, get_monotonic_time_us()};
    record.enabled = enabled;
    remote_display_send(packet_bytes(record));
  }

  void jump_to_window(int32_t window) override { post_jump_to_window(window, 0, 0); }

  void publish_nimbrel_data(const veltrin::protobuf::NimbrelData& data) override {
    auto event = std::make_shared<veltrin::event::NimbrelDataEvent>();
    event->message() = data;
    veltrin::event::EventBus::instance().publish(std::move(event));
  }
};

}  // namespace

DownForceOutputs& default_down_force_outputs() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static RealDownForceOutputs outputs;
  return outputs;
}
