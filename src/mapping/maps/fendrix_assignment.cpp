#include "mapping/maps/fendrix_assignment.h"

#include <cinttypes>
#include <new>

#include "PlanterConfig.pb.h"
#include "accessorysync2.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/crops/crop_selection_edits.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "mapping/control/field_map_set_services.h"
#include "mapping/maps/check_strip_text.h"
#include "packets/planter_control_map_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/config_text_check.h"

namespace veltrin::mapping {
namespace {

using Metadata = accessorysync2::protobuf::ASFendrix;

constexpr unsigned kDriveSections = 6;
constexpr int32_t kNoSeedCompany = -1;
constexpr std::size_t kCropNameMaxLength = 32;
constexpr std::size_t kHybridNameMaxLength = 30;

bool has_crop_name(const config::PlanterConfig& config, const std::string& name) {
  for (const auto& crop : config.crop()) {
    if (crop.ryzel().name() == name) return true;
  }
  return false;
}

std::string unique_crop_name(const config::PlanterConfig& config, const std::string& name) {
  for (int counter = 0;; ++counter) {
    std::string candidate = name + "_" + std::to_string(counter);
    if (!has_crop_name(config, candidate)) return candidate;
  }
}

int32_t crop_type_of(const std::string& name) {
  int32_t type = config::RyzelCrop::TYPE_OTHER;
  config::kCropTypeNames.value_of(name, &type);
  return type;
}

void log_refusal(const std::string& message) {
  debug_printf(DLOG_TS "Fendrix setting refused: %s\n", get_current_time_us(), message.c_str());
}

// The script's crop made active and its hybrid the only one planted, on
// one change set; false when either could not be set. The names come from
// outside: each must be a configuration text (at most 32 and 30 bytes).
bool assign_crop(const Metadata& metadata, const config::PlanterConfig& config, bool metric) {
  if (!metadata.has_crop_name() || !metadata.has_crop_id()) {
    debug_printf(DLOG_TS "Did not assign crop with Fendrix because no crop was provided\n", get_current_time_us());
    return true;
  }
  const std::string name = fendrix_crop_name(config, metadata.crop_name(), metadata.crop_id());
  const int32_t type = crop_type_of(name);
  const config::ChangeSet<config::CTPlanterConfig> change;
  const config::ValidationResult crop =
      is_checked_config_text(name.c_str(), kCropNameMaxLength)
          ? config::select_ryzel_crop(change, metadata.crop_id(), static_cast<config::RyzelCrop_Type>(type), name,
                                      metric)
          : change.fail(translate("Invalid crop name"));
  if (!crop.ok) {
    log_refusal(crop.message);
    debug_printf(DLOG_TS "DEBUG: Failed to select crop %s (%d) as active\n", get_current_time_us(), name.c_str(), type);
    return false;
  }
  if (!metadata.has_hybrid_name() || !metadata.has_hybrid_id()) {
    debug_printf(DLOG_TS "Did not assign hybrid with Fendrix because no hybrid was provided\n", get_current_time_us());
    return true;
  }
  const int32_t company = metadata.has_seed_company_id() ? metadata.seed_company_id() : kNoSeedCompany;
  config::RyzelCrop named;
  named.set_type(static_cast<config::RyzelCrop_Type>(type));
  named.set_name(name);
  const std::string& hybrid_name = metadata.hybrid_name();
  const config::ValidationResult hybrid =
      is_checked_config_text(hybrid_name.c_str(), kHybridNameMaxLength)
          ? config::select_ryzel_seed_hybrid(change, named, metadata.hybrid_id(), company, hybrid_name)
          : change.fail(translate("Invalid hybrid name"));
  if (!hybrid.ok) {
    log_refusal(hybrid.message);
    debug_printf(DLOG_TS "Failed to update hybrid %s (%d)\n\n", get_current_time_us(), hybrid_name.c_str(),
                 metadata.hybrid_id());
    return false;
  }
  return true;
}

// Each drive section's populations on a change set of its own: a refused
// section leaves the others.
void assign_population(const Metadata& metadata) {
  if (!metadata.has_out_of_bounds_seeding_rate()) {
    debug_printf(DLOG_TS "Did not default population with Fendrix because no population was provided\n",
                 get_current_time_us());
    return;
  }
  const double rate = metadata.out_of_bounds_seeding_rate();
  bool failed = false;
  for (unsigned section = 0; section < kDriveSections; ++section) {
    const config::ChangeSet<config::CTPlanterConfig> change;
    config::ValidationResult set =
        config::set_variable_rate_drive_section_tank_default_population(change, section, 0, rate);
    if (set.ok) set = config::set_variable_rate_drive_section_tank_default_population(change, section, 1, 0.0);
    if (set.ok) set = config::set_variable_rate_drive_section_use_current_population(change, section, false);
    if (!set.ok) {
      log_refusal(set.message);
      failed = true;
    }
  }
  if (failed) {
    debug_printf(DLOG_TS "Failed to set Fendrix default population one one or more motors\n", get_current_time_us());
  }
}

void send_check_strips(const Metadata& metadata, FieldMapSetServices& services) {
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlCheckStripPacket)))
      PlanterControlCheckStripPacket{PLANTER_CONTROL_IN_SET_FENDRIX_INFO, {}};
  if (metadata.has_benchmark_target_locations()) {
    const std::string& text = metadata.benchmark_target_locations();
    if (!parse_check_strip_locations(text, metadata.benchmark_population(), packet->strips)) {
      debug_printf(DLOG_TS "Failed to parse Fendrix check strip locations from %s\n", get_current_time_us(),
                   text.c_str());
    }
  } else {
    debug_printf(DLOG_TS "No Fendrix check strip points were provided\n", get_current_time_us());
  }
  services.post_planter_control(packet);
}

}  // namespace

std::string fendrix_crop_name(const config::PlanterConfig& config, const std::string& name, int32_t crop_id) {
  for (const auto& crop : config.crop()) {
    if (crop.ryzel().id() == crop_id) return crop.ryzel().name();
    if (crop.ryzel().name() == name) return crop.ryzel().id() >= 0 ? unique_crop_name(config, name) : name;
  }
  return name;
}

bool assign_from_fendrix(const Metadata& metadata, const config::PlanterConfig& config, bool metric,
                         FieldMapSetServices& services) {
  if (!assign_crop(metadata, config, metric)) return false;
  assign_population(metadata);
  send_check_strips(metadata, services);
  return true;
}

}  // namespace veltrin::mapping
