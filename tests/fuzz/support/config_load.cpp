#include "fuzz/support/config_load.h"

#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/cff/cff_links.h"
#include "config/cff/cff_store.h"
#include "config_manager/cff_manager_files.h"
#include "config_manager/config_loader.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz {
namespace {

class QuietLinks : public CffLinks {
 public:
  void current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void selected_field_changed() override {}
  void mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig&) override {}
  void send_to_companion(uint32_t, const veltrin::protobuf::ClientFarmFieldConfig&) override {}
  bool demo_mode() override { return false; }
  void apply_rate_settings(const FieldRateSettings&) override {}
  int save() override { return 1; }
  bool defer_publish() override { return false; }
};

void install_store() {
  static QuietLinks links;
  set_cff_links(&links);
  install_cff_manager_files();
}

}  // namespace

void load_config_set(const std::string& text_path, const std::string& cff_path) {
  static std::once_flag installed;
  std::call_once(installed, install_store);
  {
    std::lock_guard<std::mutex> lock(cff_store().lock);
    FieldConfig::init_store(cff_store());
  }
  ThreadComm::ConfigLoadSpec spec;
  spec.text_path = text_path;
  spec.client_farm_field_path = cff_path;
  veltrin::config::PlanterConfig target;
  ThreadComm::ConfigLoadOutcome outcome;
  ThreadComm::read_config_files(spec, &target, &outcome);
  drain_debug_log();
}

}  // namespace fuzz
