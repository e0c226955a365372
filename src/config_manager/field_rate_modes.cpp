#include "config_manager/field_rate_modes.h"

#include <algorithm>
#include <memory>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/cff/store/cff_links.h"
#include "config/cff/prescriptions/cff_prescriptions.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_ref.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/rates/rate_mode_edits.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "packets/data_proc_packets.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using VRMode = veltrin::config::PlanterConfig_VariableRate_VRMode;

void post_command(VariableRateCommand command) {
  auto* packet = new_data_proc_command_packet<VariableRateCommandPacket>();
  packet->command = std::move(command);
  ThreadComm::data_proc_in_post(packet);
}

void post_mode(VariableRateCommand::VRType type, int32_t mode) {
  VariableRateCommand command;
  command.set_vr_type(type);
  command.set_new_vr_mode(static_cast<uint32_t>(mode));
  post_command(std::move(command));
}

// A new manual rate for every section of the rate.
void post_manual_rate(VariableRateCommand::VRType type, double rate) {
  VariableRateCommand command;
  command.set_vr_type(type);
  command.add_section()->set_new_manual_rate(rate);
  post_command(std::move(command));
}

// The saved seeding and liquid modes, one change set each.
void save_seeding_modes(int32_t mode) {
  veltrin::config::set_variable_rate_saved_seeding_mode(ChangeSet<CTPlanterConfig>(), VRMode(mode));
  veltrin::config::set_variable_rate_saved_liquid_mode(ChangeSet<CTPlanterConfig>(), VRMode(mode));
}

void apply_seeding_mode(VariableRateCommand::VRType type, int32_t mode) {
  post_mode(type, mode);
  save_seeding_modes(mode);
}

int32_t mode_of(bool automatic) { return automatic ? FieldConfig::kRateModeAutomatic : FieldConfig::kRateModeManual; }

}  // namespace

void apply_field_rate_settings(const FieldRateSettings& settings) {
  const bool lintrel_liquid = cff_links().lintrel_liquid_coverage();
  int32_t mode = mode_of(settings.has_seeding_prescription);
  if (!lintrel_liquid && FieldConfig::is_vr_mode(settings.seeding_mode)) {
    mode = mode_of(settings.has_seeding_prescription && settings.seeding_mode == FieldConfig::kRateModeAutomatic);
  }
  post_mode(VariableRateCommand::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, mode);
  if (!lintrel_liquid && settings.manual_population > 0) {
    post_manual_rate(VariableRateCommand::VR_TYPE_SEEDING, settings.manual_population);
  }
  save_seeding_modes(mode);
  if (!lintrel_liquid) FieldConfig::set_field_seeding_vr_mode(&settings.uuid, mode, false);
  apply_kdose_vr_mode(mode_of(settings.has_kdose_prescription));
  if (settings.kdose_manual_rate > 0) post_manual_rate(VariableRateCommand::VR_TYPE_KDOSE, settings.kdose_manual_rate);
  apply_insecticide_vr_mode(mode_of(settings.has_insecticide_prescription));
  if (settings.insecticide_manual_rate > 0) {
    post_manual_rate(VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE, settings.insecticide_manual_rate);
  }
  veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::event::FieldMapCompressorInitEvent>());
  if (settings.clear_down_force_only_logging)
    veltrin::config::set_down_force_log_kv_only(ChangeSet<CTPlanterConfig>(), false);
}

void apply_kdose_vr_mode(int32_t mode) {
  if (!FieldConfig::is_vr_mode(mode)) return;
  post_mode(VariableRateCommand::VR_TYPE_KDOSE, mode);
  // Only the products the configuration holds: the operation would create the others.
  const int products = std::min(veltrin::config::ConfigRef::current().config().fertility().product_size(), 2);
  for (int p = 0; p < products; ++p)
    veltrin::config::set_fertility_product_saved_vr_mode(ChangeSet<CTPlanterConfig>(), static_cast<unsigned>(p),
                                                         VRMode(mode));
}

void apply_insecticide_vr_mode(int32_t mode) {
  if (!FieldConfig::is_vr_mode(mode)) return;
  post_mode(VariableRateCommand::VR_TYPE_KROTOR_INSECTICIDE, mode);
  if (veltrin::config::ConfigRef::current().config().insecticide().section_size() < 1) return;
  veltrin::config::set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig>(), VRMode(mode));
}

void apply_prescription_mode_change(const FieldConfig::PrescriptionModeChange& change) {
  if (FieldConfig::is_vr_mode(change.seeding_mode)) {
    apply_seeding_mode(VariableRateCommand::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, change.seeding_mode);
  }
  if (FieldConfig::is_vr_mode(change.sidedress_mode)) {
    apply_seeding_mode(VariableRateCommand::VR_TYPE_SIDEDRESS, change.sidedress_mode);
  }
  apply_kdose_vr_mode(change.kdose_mode);
  apply_insecticide_vr_mode(change.insecticide_mode);
}
