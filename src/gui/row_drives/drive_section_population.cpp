// The manual population editors of the drive section edit screen (items 9
// to 11) and the variable-rate command they send.
#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "config/planter/row_flags.h"
#include "config/rates/manual_rate_change.h"
#include "config/values/value_range_text.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/row_drives/config_drive_motor_edit_screen.h"
#include "gui/sections/core/section_commands.h"
#include "gui/selection_window/selection_window.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;
using Edit = ConfigDriveMotorEditScreen;

constexpr int kPopulationDriveSections = 6;
constexpr int kPopulationLastSection = 9;
constexpr int kPopulationRowLimit = 54;
constexpr double kPopulationAcresPerHectare = 0.404685642;
constexpr double kPopulationPerHectare = 2.471053816137119;

void add_tank_pair(VariableRateCommand& command, int section, double tank0, double tank1) {
  const double rates[2] = {tank0, tank1};
  for (uint32_t tank = 0; tank < 2; ++tank) {
    VariableRateCommand::SectionCommand& entry = *command.add_section();
    entry.set_section_index(static_cast<uint32_t>(section));
    entry.set_tank_index(tank);
    entry.set_new_manual_rate(rates[tank]);
  }
}

bool seeding_rate_in_range(double rate) { return rate >= 0.0 && rate <= veltrin::config::kMaxSeedingManualRate; }

}  // namespace

int Edit::live_record(int s) const {
  if (electric_drives_) {
    const VariableRate& rate = config().variable_rate();
    const int rows = std::min(rate.row_section_size(), kPopulationRowLimit);
    for (int row = 0; row < rows; ++row) {
      if (rate.row_section(row) == s) return row;
    }
    return -1;
  }
  return s >= 0 && s < kPopulationDriveSections ? s : -1;
}

double Edit::live_population() const {
  if (!data()) return 0.0;
  const vr_drive_state_t& live = data()->live().drive_section_block;
  if (section_ >= kPopulationDriveSections && section_ <= kPopulationLastSection) {
    return live.serial[static_cast<std::size_t>(section_ - kPopulationDriveSections)].rate;
  }
  const int record = live_record(section_);
  return record < 0 ? 0.0 : vr_slot_target(live.drive[static_cast<std::size_t>(record)]);
}

void Edit::open_population_editor(int item) {
  all_sections_ = section_ < 0;
  if (all_sections_) section_ = static_cast<int8_t>(~section_);
  SelectionWindow& editor = selection_window();
  if (item == kSetPointList) {
    editor.open(item, selection_mode::kList, TextSpec{0, "Population Setpoint Selection", nullptr}.translated(), -1,
                -1);
    const auto& set_points = config().population().set_point();
    for (int k = 0; k < set_points.size(); ++k) {
      const double shown = units_ == 1 ? set_points.Get(k) * kPopulationPerHectare : set_points.Get(k);
      const std::string label = std::to_string(static_cast<long long>(shown + 0.5));
      editor.add_item(k, label.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    }
    editor.add_item(set_points.size(), TextSpec{0, "Custom", nullptr}.translated(), nullptr, 0,
                    kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    return;
  }
  const bool serial = section_ >= kPopulationDriveSections;
  const int number = serial ? section_ - 5 : section_ + 1;
  const bool tanks = item == kTankList;
  std::string title;
  if (electric_drives_ && all_sections_) {
    title = TextSpec{0, tanks ? "All Section Tank" : "All Section Population", nullptr}.translated();
  } else {
    const char* format = electric_drives_ ? (tanks ? "Section %d Tank" : "Section %d Population")
                                          : (tanks ? "Motor %d Tank" : "Motor %d Population");
    title = format_with_number(TextArg(TextSpec{0, format, nullptr}), number);
  }
  if (tanks) {
    editor.open(item, selection_mode::kList, title.c_str(), -1, -1);
    open_tank_list();
    return;
  }
  const double shown = units_ == 1 ? live_population() / kPopulationAcresPerHectare : live_population();
  char text[32];
  std::snprintf(text, sizeof text, "%.0lf", shown);
  editor.open(item, selection_mode::kNumberPad, title.c_str(), -1, -1);
  editor.set_edit_text(-1, text);
}

int Edit::choose_set_point(int row, EditResult* result) {
  const auto& set_points = config().population().set_point();
  if (row >= set_points.size()) return kPopulationEntry;
  manual_rate_ = set_points.Get(row);
  return send_population(result);
}

int Edit::first_section_row() const {
  if (electric_drives_) return live_record(section_);
  const uint32_t rows = std::min<uint32_t>(config().planter().num_rows(), kPopulationRowLimit);
  for (uint32_t row = 0; row < rows; ++row) {
    if (veltrin::config::row_in_choice(drive().rows(), row, rows)) return static_cast<int>(row);
  }
  return -1;
}

void Edit::open_tank_list() {
  SelectionWindow& editor = selection_window();
  const int row = first_section_row();
  const int record = section_ < kPopulationDriveSections ? live_record(section_) : -1;
  int selected = -1;
  for (int list_row = 0; list_row < veltrin::config::kSeedTanks; ++list_row) {
    const int tank = 1 - list_row;
    GString* hybrid = g_string_new(nullptr);
    veltrin::config::hybrid_name_for_row(hybrid, config(), row, tank);
    const std::string text = format_with_texts(TextArg(TextSpec{0, "Tank %s\n%s", nullptr}),
                                               veltrin::config::tank_name(tank), hybrid->str);
    g_string_free(hybrid, TRUE);
    const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
    editor.add_item(list_row, text.c_str(), nullptr, 0, colours.text, colours.background, nullptr, 0);
    if (data() && record >= 0 && selected < 0 &&
        data()->live()
                .drive_section_block.drive[static_cast<std::size_t>(record)]
                .tank[static_cast<std::size_t>(tank)]
                .rate > 0.0) {
      selected = list_row;
    }
  }
  if (selected >= 0) editor.select_row(selected);
}

int Edit::choose_tank(int row, EditResult* result) {
  if (row < 0 || row >= veltrin::config::kSeedTanks) return kTankList;
  const int tank = 1 - row;
  tank_rate_ = {0.0, 0.0};
  tank_rate_[static_cast<std::size_t>(tank)] = manual_rate_;
  if (!post_explicit_tanks()) {
    result->ok = false;
    value_range_error_text(&result->message, 0, 0.0, "seeding variable rate manual population",
                           veltrin::config::kMaxSeedingManualRate, kPopulationPerHectare, "seeds/acre",
                           "seeds/hectare");
    return kTankList;
  }
  leave();
  return kTankList;
}

int Edit::send_population(EditResult* result) {
  const int item = selection_window().active_item();
  const bool single_tank = !kprism_select_ || config().variable_rate().ksort_hybrid_mode() ==
                                                  VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
  if (single_tank) tank_rate_ = {manual_rate_, 0.0};
  if (!(single_tank ? post_explicit_tanks() : post_live_tanks())) {
    result->ok = false;
    value_range_error_text(&result->message, 0, 0.0, "seeding variable rate manual population",
                           veltrin::config::kMaxSeedingManualRate, kPopulationPerHectare,
                           "seeds/acre", "seeds/hectare");
    return item;
  }
  leave();
  return item;
}

bool Edit::post_explicit_tanks() const {
  if (!seeding_rate_in_range(tank_rate_[0]) || !seeding_rate_in_range(tank_rate_[1])) return false;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SEEDING);
  const int last = all_sections_ ? kPopulationLastSection : section_;
  for (int s = section_; s <= last && s <= kPopulationLastSection; ++s) add_tank_pair(command, s, tank_rate_[0], tank_rate_[1]);
  post_variable_rate_command(command);
  return true;
}

bool Edit::post_live_tanks() const {
  if (!seeding_rate_in_range(manual_rate_)) return false;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SEEDING);
  const vr_drive_state_t* live = data() ? &data()->live().drive_section_block : nullptr;
  const int last = all_sections_ ? kPopulationLastSection : section_;
  for (int s = section_; s <= last && s <= kPopulationLastSection; ++s) {
    const int record = live == nullptr ? -1 : live_record(s);
    if (record < 0) continue;
    const vr_drive_slot_t& slot = live->drive[static_cast<std::size_t>(record)];
    if (slot.tank[0].rate <= 0.0 && slot.tank[1].rate > 0.0) {
      add_tank_pair(command, s, 0.0, manual_rate_);
    } else {
      add_tank_pair(command, s, manual_rate_, 0.0);
    }
  }
  post_variable_rate_command(command);
  return true;
}

}  // namespace Gui
