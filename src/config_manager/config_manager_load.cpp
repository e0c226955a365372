// The manager's load request, the whole-configuration apply shared by loads
// and replacements, and its hook into every commit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "companion/protobuf_utils.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/crops/crop_switch.h"
#include "config_manager/config_alerts.h"
#include "config_manager/config_loader.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/time_zone_settings.h"
#include "ct_generated/ct_wrappers.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/file_utils.h"

namespace ThreadComm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;

// Companion message of a whole configuration made current (PlanterConfig).
constexpr uint32_t kCompanionPlanterConfigId = 0xE0010001;

// Any file of the set in the simulation folder, however its path names it.
bool from_simulation_folder(const ConfigLoadSpec& load_request) {
  for (const std::string* path :
       {&load_request.text_path, &load_request.planter_path, &load_request.client_farm_field_path}) {
    if (!path->empty() && is_within_folder(*path, kSimulationFolder)) return true;
  }
  return false;
}

// What the operator is told of the data files a load passed over, by what
// they hold; the log and the system event name the files.
const char* damaged_data_sentence(bool planter, bool client_farm_field) {
  if (planter && client_farm_field) {
    return "The planter settings and the client, farm and field list could not be read; they were loaded from the "
           "configuration text.";
  }
  return planter ? "The planter settings could not be read; they were loaded from the configuration text."
                 : "The client, farm and field list could not be read; it was loaded from the configuration text.";
}

// A set loaded without a data file that is there is not the set as it was
// saved: the operator is told what the configuration came from.
void report_damaged_data_files(const ConfigLoadSpec& load_request, const std::vector<std::string>& files) {
  if (files.empty()) return;
  std::string details = "The configuration was loaded from " + load_request.text_path + " without ";
  bool planter = false;
  bool client_farm_field = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    details += (i > 0 ? " and " : "") + files[i];
    planter = planter || files[i] == load_request.planter_path;
    client_farm_field = client_farm_field || files[i] == load_request.client_farm_field_path;
  }
  alert_config_failure("Configuration restored.", damaged_data_sentence(planter, client_farm_field),
                       details + ", which could not be read");
}

}  // namespace

void DUConfigManagerImpl::serve_load(ConfigRequest* request) {
  const ConfigLoadSpec& load_request = request->load_request;
  debug_printf(DLOG_TS "CONFIG: Loading config %s\n", get_current_time_us(), load_request.text_path.c_str());
  auto loaded = std::make_shared<PlanterConfig>();
  ValidationResult result = load(load_request, loaded.get());
  if (result.ok) {
    const bool detailed = opt::d_config_changes || opt::d_detailed_log;
    if (detailed) {
      debug_printf(DLOG_TS "CONFIG: Loaded from file: %s\n", get_current_time_us(), loaded->DebugString().c_str());
    }
    // The save that the apply runs must already know where the configuration came from.
    const bool had_loaded = has_loaded_;
    const bool was_from_demo = from_demo_files_;
    has_loaded_ = true;
    from_demo_files_ = loaded_from_data_file_ || from_simulation_folder(load_request);
    if (load_request.full != 0) {
      result = apply_full(loaded, 1);
    } else {
      result = veltrin::config::apply_changes(loaded, nullptr, 1);
    }
    if (!result.ok) {
      has_loaded_ = had_loaded;
      from_demo_files_ = was_from_demo;
    }
    if (detailed) {
      debug_printf(DLOG_TS "CONFIG: Current: %s\n", get_current_time_us(),
                   thread_config().config().DebugString().c_str());
    }
  } else {
    debug_printf(DLOG_TS "CONFIG: Config load failed: %s\n", get_current_time_us(), result.message.c_str());
  }
  if (!result.ok) {
    debug_printf(DLOG_TS "CONFIG: Config apply failed: %s\n", get_current_time_us(), result.message.c_str());
  }
  reply(*request, CONFIG_REPLY_LOAD, result, true);
}

veltrin::config::ValidationResult DUConfigManagerImpl::load(const ConfigLoadSpec& load_request, PlanterConfig* target) {
  ConfigLoadOutcome outcome;
  ValidationResult result = read_config_files(load_request, target, &outcome);
  // The display settings are read now, or stay as they were.
  apply_display_time_zone();
  if (!result.ok) return result;
  report_damaged_data_files(load_request, outcome.damaged_data_files);
  loaded_from_data_file_ = outcome.loaded_from_data_file;
  just_loaded_ = true;
  return result;
}

veltrin::config::ValidationResult DUConfigManagerImpl::apply_full(std::shared_ptr<const PlanterConfig> config,
                                                                  int mode) {
  publishing_suppressed_ = true;
  ValidationResult result = veltrin::config::apply_full_config(std::move(config), mode);
  publishing_suppressed_ = false;
  veltrin::protobuf::utils::ProtobufUtils::sendMessage(kCompanionPlanterConfigId, thread_config().config());
  if (!result.ok) {
    debug_printf(DLOG_TS "CONFIG: Failed to apply full config: %s\n", get_current_time_us(), result.message.c_str());
  }
  return result;
}

void DUConfigManagerImpl::before_validate(veltrin::config::CTPlanterConfig& tree) {
  if (!veltrin::config::active_crop_switched(tree)) return;
  const auto& next_crop = tree.crop(static_cast<int>(tree.crop_active_index()));
  veltrin::config::crop_switch_rule(veltrin::config::active_crop(tree.base()).vr_drive().seeds_per_revolution(),
                                    next_crop.vr_drive().seeds_per_revolution(), tree);
}

}  // namespace ThreadComm
