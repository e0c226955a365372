#include "app/companion_gateway_program_links.h"

#include <cstring>
#include <memory>

#include "config_manager/config_data.h"
#include "config_manager/config_manager.h"
#include "config_manager/display_settings.h"
#include "dataproc/planter_location/planter_model_config_builder.h"
#include "gui/screen_set/screenshot_tour_entries.h"
#include "syslog/system_time.h"

namespace {

class ProgramGatewayLinks final : public veltrin::companion::CompanionGatewayLinks {
 public:
  ThreadComm::ConfigData current_config() override {
    ThreadComm::ConfigData data;
    ThreadComm::fill_config_data(&data);
    return data;
  }

  void replace_config(std::shared_ptr<const veltrin::config::PlanterConfig> config) override {
    if (const std::shared_ptr<ThreadComm::DUConfigManagerImpl> manager = ThreadComm::DUConfigManagerImpl::instance()) {
      manager->replace(std::move(config));
    }
  }

  void set_companion_username(const std::string& name) override { ThreadComm::set_cultora_username(name); }

  // The record's packed layout is the bytes the companion reads.
  veltrin::companion::PlanterControlConfigRecord planter_control_config_record(
      const veltrin::config::PlanterConfig& config) override {
    const veltrin::planting::planter_model::PlanterModelConfig record = build_planter_model_config(config, 0);
    veltrin::companion::PlanterControlConfigRecord bytes{};
    static_assert(sizeof record == bytes.size());
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
  }

  bool clock_already_set() override { return clock_set_from_trusted_source(); }

  // The test stand's clock is left alone: only the receiver's time sets it.
  void set_clock_from_companion(int64_t seconds) override {
    system_time_changed(false, SystemTimeChange{seconds, false, true});
  }

  std::vector<std::string> screenshot_tour_paths() override {
    std::vector<std::string> names;
    Gui::screenshot_file_names(names);
    return names;
  }
};

}  // namespace

veltrin::companion::CompanionGatewayLinks& companion_gateway_program_links() {
  static ProgramGatewayLinks links;
  return links;
}
