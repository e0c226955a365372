#include "dataproc/commands/variable_rate_command.h"

#include <initializer_list>
#include <new>

#include "ConnectCommands.pb.h"
#include "dataproc/commands/command_bounds.h"
#include "dataproc/commands/command_services.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::protobuf::VariableRateCommand;
using Section = VariableRateCommand::SectionCommand;

constexpr int32_t kVrCommand = PROC_CMD_VARIABLE_RATE_COMMAND;
constexpr int32_t kVrAbsentIndex = -1;

bool names(const VariableRateCommand& command, std::initializer_list<VariableRateCommand::VRType> types) {
  for (const auto type : types) {
    if (command.vr_type() == type) return true;
  }
  return false;
}

// The section's index, or -1 when absent; false (with a line) when it lies
// beyond max.
bool section_index(const Section& section, int64_t max, int32_t* index) {
  *index = kVrAbsentIndex;
  if (!section.has_section_index()) return true;
  if (!command_entry_in_range(kVrCommand, "section_index", section.section_index(), max)) return false;
  *index = static_cast<int32_t>(section.section_index());
  return true;
}

void seeding(const VariableRateCommand& command, bool has_mode, CommandServices& services) {
  if (has_mode) services.manual_vr_set_vr_mode(command.new_vr_mode());
  if (command.has_new_hybrid_control_mode() &&
      command_entry_in_range(kVrCommand, "new_hybrid_control_mode", command.new_hybrid_control_mode(),
                             kCommandHybridControlModeMax)) {
    services.manual_vr_set_hybrid_mode(command.new_hybrid_control_mode());
  }
  for (const Section& section : command.section()) {
    int32_t s = kVrAbsentIndex;
    if (!section_index(section, kCommandSeedingSectionMax, &s)) continue;
    int32_t t = kVrAbsentIndex;
    if (section.has_tank_index()) {
      if (!command_entry_in_range(kVrCommand, "tank_index", section.tank_index(), kCommandTankMax)) continue;
      t = static_cast<int32_t>(section.tank_index());
    }
    if (section.has_swap_manual_rates() && section.swap_manual_rates()) {
      const double tank1 = services.manual_vr_get(s, 1);
      const double tank0 = services.manual_vr_get(s, 0);
      services.manual_vr_set(s, 0, tank1, false);
      services.manual_vr_set(s, 1, tank0, true);
      continue;
    }
    if (section.has_new_manual_rate()) services.manual_vr_set(s, t, section.new_manual_rate(), true);
    if (section.has_manual_rate_adjustment()) services.manual_vr_adjust(s, t, section.manual_rate_adjustment());
  }
}

void liquid(const VariableRateCommand& command, bool has_mode, LiquidProduct product, CommandServices& services) {
  if (has_mode) services.liquid_set_vr_mode(product, command.new_vr_mode());
  for (const Section& section : command.section()) {
    int32_t s = kVrAbsentIndex;
    if (!section.has_new_manual_rate() || !section_index(section, kCommandLiquidSectionMax, &s)) continue;
    services.liquid_set_manual_rate(product, section.new_manual_rate());
  }
}

void kdose(const VariableRateCommand& command, bool has_mode, CommandServices& services) {
  int32_t product = kVrAbsentIndex;
  if (command.has_kdose_product()) {
    if (!command_entry_in_range(kVrCommand, "kdose_product", command.kdose_product(), kCommandKDoseProductMax)) return;
    product = static_cast<int32_t>(command.kdose_product());
  }
  if (has_mode) services.kdose_flow_set_mode(product, command.new_vr_mode());
  for (const Section& section : command.section()) {
    int32_t s = kVrAbsentIndex;
    if (!section_index(section, kCommandRowSectionMax, &s)) continue;
    if (section.has_new_manual_rate()) {
      services.kdose_flow_set_rate(s, product, static_cast<float>(section.new_manual_rate()));
    }
    if (section.has_manual_rate_adjustment()) {
      services.kdose_flow_adjust_rate(s, product, static_cast<float>(section.manual_rate_adjustment()));
    }
  }
}

void insecticide(const VariableRateCommand& command, bool has_mode, CommandServices& services) {
  if (has_mode) services.insecticide_set_mode(command.new_vr_mode());
  for (const Section& section : command.section()) {
    int32_t s = kVrAbsentIndex;
    if (!section_index(section, kCommandRowSectionMax, &s)) continue;
    if (section.has_new_manual_rate()) services.insecticide_set_rate(s, static_cast<float>(section.new_manual_rate()));
    if (section.has_manual_rate_adjustment()) {
      services.insecticide_adjust_rate(s, static_cast<float>(section.manual_rate_adjustment()));
    }
  }
}

void post_quick_start(const VariableRateCommand& command, CommandServices& services) {
  auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlAutoloadPacket)))
      PlanterControlAutoloadPacket{PLANTER_CONTROL_IN_AUTOLOAD, command.has_begin_quick_start() ? 1 : 0,
                                   command.has_cancel_quick_start() ? 1 : 0};
  services.post_planter_control(packet);
}

}  // namespace

void handle_variable_rate_command(const VariableRateCommand& command, CommandServices& services) {
  using V = VariableRateCommand;
  const bool has_mode = command.has_new_vr_mode() &&
                        command_entry_in_range(kVrCommand, "new_vr_mode", command.new_vr_mode(), kCommandVrModeMax);
  if (names(command, {V::VR_TYPE_SEEDING, V::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, V::VR_TYPE_ALL})) {
    seeding(command, has_mode, services);
  }
  if (names(command, {V::VR_TYPE_LINTREL_LIQUID, V::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, V::VR_TYPE_ALL})) {
    liquid(command, has_mode, LiquidProduct::Lintrel, services);
  }
  if (names(command, {V::VR_TYPE_SIDEDRESS, V::VR_TYPE_ALL_SEEDING_LNLIQUID_SIDEDRESS, V::VR_TYPE_ALL})) {
    liquid(command, has_mode, LiquidProduct::Sidedress, services);
  }
  if (names(command, {V::VR_TYPE_KDOSE, V::VR_TYPE_ALL})) kdose(command, has_mode, services);
  if (names(command, {V::VR_TYPE_KROTOR_INSECTICIDE, V::VR_TYPE_ALL})) insecticide(command, has_mode, services);
  if (command.has_begin_quick_start() || command.has_cancel_quick_start()) post_quick_start(command, services);
}
