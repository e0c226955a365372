// The field map set's services as the running program gives them: the
// planter control inbox, GUI popups, the display-sharing link, the data
// communication inbox, the event bus, the mapping I/O thread, the
// monotonic clock, the published system mode, the system event log, the
// GUI map queue, the client/farm/field store and the thread's stop flag.
#pragma once

#include "mapping/control/field_map_set_services.h"
#include "thread_comm/stop_flag.h"

namespace veltrin::mapping {

inline constexpr int64_t kMapReleaseWaitLimitMs = 5000;

class ThreadFieldMapSetServices final : public FieldMapSetServices {
 public:
  // stop: the mapping control thread's stop flag, or null.
  explicit ThreadFieldMapSetServices(StopFlag* stop = nullptr) : stop_(stop) {}

  void post_planter_control(void* packet) override;
  void post_gui_popup(std::string_view text, const GuiJumpAction& action) override;
  void send_display_sharing(uint8_t type, std::string_view bytes) override;
  void post_comm_delete_logging(int32_t code) override;
  void publish_delete_swath() override;
  void set_io_map(int32_t slot, std::shared_ptr<TileMap> map, const std::string& uuid) override;
  int64_t now_us() override;
  int64_t release_wait_limit_ms() override { return kMapReleaseWaitLimitMs; }
  uint8_t system_mode() override;
  void post_system_event(int32_t code, const std::string& text) override;
  void post_gui_map_layers(std::shared_ptr<const GuiMapLayerTable> layers,
                           std::shared_ptr<const MapColorTable> colors) override;
  void post_gui_map_layers_cleared() override;
  // On the configuration manager's thread, as the screens' store edits.
  void unassign_field_map(const std::string& uuid, FieldMapFile file, const std::string& reference) override;
  bool stop_requested() override { return stop_ != nullptr && stop_->requested(); }

 private:
  StopFlag* stop_;
};

}  // namespace veltrin::mapping
