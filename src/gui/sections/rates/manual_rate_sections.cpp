/*
 * Lets the operator choose manual seeding populations, either one set point for the whole planter
 * or a rate for each drive. The single panel lists configured set points and posts the one
 * pressed. The multi panel pairs a label with a rate on each line, first for grouped section
 * drives and then for enabled serial drives, and its update records which drive each line stands
 * for. Presses look the drive up in that record, so what a button does follows the last update.
 * The mode buttons store the manual mode in the configuration rather than swapping panels here.
 */
#include "gui/sections/rates/manual_rate_sections.h"

#include <algorithm>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/drives/drive_sections.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"
#include "gui/widgets/hybrid_label_colors.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using VariableRate = veltrin::config::PlanterConfig_VariableRate;

constexpr int kManualPopulationWindow = 172;
constexpr int kManualDriveEditWindow = 41;
constexpr int kManualDriveEditItem = 11;
constexpr int kManualLeft = 4;
constexpr int kManualRight = 102;
// Tops of the four button lines, 60 apart for buttons 50 high.
constexpr int kManualRowY[4] = {92, 152, 212, 272};

const TextBoxFormat kManualPopulationValue{"%.0f", {}, 0.0f, kSeedsPerHectarePerSeedPerAcre, {}, {}, "--"};

// Set points fill the grid left to right, then down. Set point k sits on button 2 + k, so k = 3 is
// button 5, on the right of the second line.
const std::array<SettingButtonDescriptor, 10> kManualSingleButtons = {{
    section_button(0, kDeepSectionButton, {4, 10, 94, 72}, section_text("Pop\nSetpoints"), 0, kSectionNoValue),
    section_button(1, kDeepSectionButton, {102, 10, 94, 72}, section_text("Single"), 0, kSectionNoValue),
    section_button(2, kDeepSectionButton, {kManualLeft, kManualRowY[0], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(3, kDeepSectionButton, {kManualRight, kManualRowY[0], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(4, kDeepSectionButton, {kManualLeft, kManualRowY[1], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(5, kDeepSectionButton, {kManualRight, kManualRowY[1], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(6, kDeepSectionButton, {kManualLeft, kManualRowY[2], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(7, kDeepSectionButton, {kManualRight, kManualRowY[2], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(8, kDeepSectionButton, {kManualLeft, kManualRowY[3], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(9, kDeepSectionButton, {kManualRight, kManualRowY[3], 94, 50}, {}, 7, kManualPopulationValue),
}};

// Buttons 10 to 13 have the same rectangles as the rate buttons 6 to 9. They start hidden and
// update keeps them so, or the two sets would be drawn over each other.
const std::array<SettingButtonDescriptor, RowControlManualMultiSection::kButtonCount> kManualMultiButtons = {{
    section_button(0, kDeepSectionButton, {4, 10, 94, 72}, section_text("Pop\nSetpoints"), 0, kSectionNoValue),
    section_button(1, kDeepSectionButton, {102, 10, 94, 72}, section_text("Multi"), 0, kSectionNoValue),
    section_button(2, kInsetSectionButton, {kManualLeft, kManualRowY[0], 94, 50}, {}, 0, kSectionNoValue),
    section_button(3, kInsetSectionButton, {kManualLeft, kManualRowY[1], 94, 50}, {}, 0, kSectionNoValue),
    section_button(4, kInsetSectionButton, {kManualLeft, kManualRowY[2], 94, 50}, {}, 0, kSectionNoValue),
    section_button(5, kInsetSectionButton, {kManualLeft, kManualRowY[3], 94, 50}, {}, 0, kSectionNoValue),
    section_button(6, kDeepSectionButton, {kManualRight, kManualRowY[0], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(7, kDeepSectionButton, {kManualRight, kManualRowY[1], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(8, kDeepSectionButton, {kManualRight, kManualRowY[2], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(9, kDeepSectionButton, {kManualRight, kManualRowY[3], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(10, kHiddenButtonStyle, {kManualRight, kManualRowY[0], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(11, kHiddenButtonStyle, {kManualRight, kManualRowY[1], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(12, kHiddenButtonStyle, {kManualRight, kManualRowY[2], 94, 50}, {}, 7, kManualPopulationValue),
    section_button(13, kHiddenButtonStyle, {kManualRight, kManualRowY[3], 94, 50}, {}, 7, kManualPopulationValue),
}};

const PlanterConfig& manual_config(GuiData data) { return data->config().config.config(); }

// Wraps one section command as a seeding command. Callers fill in the section first and hand it
// over by move.
void post_manual_seeding_command(VariableRateCommand::SectionCommand section) {
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_SEEDING);
  *command.add_section() = std::move(section);
  post_variable_rate_command(command);
}

void store_manual_mode(VariableRate::VRManualMode mode) {
  reported_edit([mode](const auto& handle) { return veltrin::config::set_variable_rate_vr_manual_mode(handle, mode); });
}

}  // namespace

RowControlManualSingleSection::RowControlManualSingleSection() : Section(kKDoseSetPointsWidth, kKDosePanelHeight) {
  set_setting_buttons(kManualSingleButtons);
  for (int i = kFirstSetPoint; i < kFirstSetPoint + kSetPoints; ++i)
    buttons()[static_cast<std::size_t>(i)].value_box().set_alternate_colors(kSectionGrey, kBlack);
}

// The caller's height is ignored: the panel takes the tall height whatever rectangle it is given.
void RowControlManualSingleSection::set_position(GtkWidget* widget, const Rect& rect) {
  Section::set_position(widget, {rect.x, rect.y, rect.w, kKDoseTallPanelHeight});
}

void RowControlManualSingleSection::update(GuiData data) {
  if (!data) return;
  const auto& set_points = manual_config(data).population().set_point();
  const int units = data->display_config().display_units;
  for (int k = 0; k < kSetPoints; ++k) {
    // A set point missing from the configuration counts as 0 and is shown as a valid zero. A
    // negative one is flagged invalid on the next line.
    const double value = k < set_points.size() ? set_points.Get(k) : 0.0;
    buttons()[static_cast<std::size_t>(kFirstSetPoint + k)].value_box().set_float_value(
        parent(), units, value >= 0.0 ? 1 : 0, static_cast<float>(value));
  }
}

void RowControlManualSingleSection::button_pressed(int32_t index) {
  if (index == kSetPointsButton) {
    show_window(kManualPopulationWindow, 0, 0, 1, -1);
    return;
  }
  if (index == kModeButton) {
    store_manual_mode(VariableRate::VR_MANUAL_MODE_MULTIPLE);
    return;
  }
  // Turns the button index into a set point index. The range test below is what rejects anything
  // outside the grid.
  const int k = index - kFirstSetPoint;
  if (k < 0 || k >= kSetPoints || !data()) return;
  const auto& set_points = manual_config(data()).population().set_point();
  // A zero set point can be seen but not chosen, so a press on an empty entry does not command a
  // population of 0. The negated comparison also rejects a NaN.
  if (k >= set_points.size() || !(set_points.Get(k) > 0.0)) return;
  VariableRateCommand::SectionCommand section;
  // No section index is set, unlike in swap_hybrids, which names its drive.
  section.set_new_manual_rate(set_points.Get(k));
  post_manual_seeding_command(std::move(section));
}

RowControlManualMultiSection::RowControlManualMultiSection() : Section(kKDoseSetPointsWidth, kKDosePanelHeight) {
  set_setting_buttons(kManualMultiButtons);
}

void RowControlManualMultiSection::set_position(GtkWidget* widget, const Rect& rect) {
  Section::set_position(widget, {rect.x, rect.y, rect.w, kKDoseTallPanelHeight});
}

// Live drive figures are looked up by planter row, so a drive is represented by the first row
// assigned to it. With rows 0 to 3 on drive 0 and rows 4 to 7 on drive 1, drive 1 gives 4. A drive
// with no rows gives -1, which must not be used as an index.
int32_t RowControlManualMultiSection::record_of(GuiData data, int32_t drive) const {
  const PlanterConfig& config = manual_config(data);
  const auto rows = static_cast<int32_t>(std::min<uint32_t>(config.planter().num_rows(), kDriveGroupPlanterRows));
  for (int32_t r = 0; r < rows; ++r) {
    if (veltrin::config::row_drive_section(config, static_cast<unsigned>(r)) == drive) return r;
  }
  return -1;
}

// The tank in use is taken to be the first with a rate above zero. If neither has one the answer
// is tank 0, so tank_population then gives that tank's rate.
int32_t RowControlManualMultiSection::current_tank(GuiData data, int32_t record) const {
  const auto& slot = data->live().drive_section_block.drive[static_cast<std::size_t>(record)];
  for (int t = 0; t < 2; ++t) {
    if (slot.tank[static_cast<std::size_t>(t)].rate > 0.0) return t;
  }
  return 0;
}

double RowControlManualMultiSection::tank_population(GuiData data, int32_t record) const {
  const auto& slot = data->live().drive_section_block.drive[static_cast<std::size_t>(record)];
  return slot.tank[static_cast<std::size_t>(current_tank(data, record))].rate;
}

void RowControlManualMultiSection::update(GuiData data) {
  if (!data) return;
  GtkWidget* widget = parent();
  const PlanterConfig& config = manual_config(data);
  const int units = data->display_config().display_units;
  electric_drives_ = ThreadComm::has_electric_drives(config) ? 1 : 0;
  const auto drive_system = config.planter().drive_system();
  hybrid_drive_ = drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
                          drive_system == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM
                      ? 1
                      : 0;
  // The flag is inverted: 0 means hybrid control is on, which takes both a hybrid drive system and
  // a hybrid mode other than single.
  no_hybrid_control_ =
      hybrid_drive_ != 0 && config.variable_rate().ksort_hybrid_mode() != VariableRate::VR_KSORT_HYBRID_MODE_SINGLE
          ? 0
          : 1;
  // The callback tells the grouping which drives have a row. The loop below uses the record of a
  // group's first drive as an index, so it needs drives without rows to be left out.
  DriveGroups groups = build_drive_groups(config, [&](int32_t d) { return record_of(data, d) >= 0; });
  int32_t row = 0;
  for (; row < groups.count; ++row) {
    DriveGroup& group = groups.groups[static_cast<std::size_t>(row)];
    const int32_t record = record_of(data, group.first);
    // Drive 0 decides which tank the "Set All" button counts as current, so its next press moves
    // away from the tank drive 0 is really using.
    if (group.first == 0) hybrid_tank_ = current_tank(data, record);
    SettingButton& label = buttons()[static_cast<std::size_t>(kFirstLabel + row)];
    SettingButton& rate = buttons()[static_cast<std::size_t>(kFirstRate + row)];
    label.set_style(widget, kInsetSectionButton, 0);
    rate.set_style(widget, kDeepSectionButton, 0);
    buttons()[static_cast<std::size_t>(kFirstSpare + row)].set_style(widget, kHiddenButtonStyle, 0);
    // Holds what the label text is made from, so show_label can tell whether the text must be
    // built again.
    const LabelSource source{group.first, group.last, group.rows_kind, electric_drives_ != 0,
                             config.planter().num_rows(), group.rows};
    // The kind is read after the row text is made and is cached with the label, so a refresh that
    // skips the text still gets the matching kind back.
    group.rows_kind = show_label(widget, row, source, [&](std::string* heading, std::string* rows) {
      *rows = drive_group_rows_text(group, config);
      *heading = electric_drives_ != 0 ? drive_group_heading(group, "Sections %d - %d\n", "Section %d\n")
                                       : drive_group_heading(group, "Motors %d - %d\n", "Motor %d\n");
      return group.rows_kind;
    });
    // Under hybrid control a single drive's label is boxed in its tank's
    // colours; otherwise it keeps the normal label look.
    if (electric_drives_ != 0 && group.last == group.first && no_hybrid_control_ == 0) {
      // Colours go on first, because the border call on the next line reads them back from the
      // label.
      apply_tank_colors(label.label_box(), current_tank(data, record));
      label.label_box().set_style_border_colors(1, 1, label.label_box().bg(), label.label_box().fg());
    } else {
      label.label_box().set_style_border_colors(0, 0, label.label_box().bg(), label.label_box().fg());
      label.set_label_colour(widget, label.label_colour());
    }
    // A group without rows keeps its line but has no valid rate, and button_pressed ignores its
    // rate button.
    rate_valid_[static_cast<std::size_t>(row)] = group.rows_kind != kDriveGroupNoRows;
    rate.value_box().set_float_value(widget, units, rate_valid_[static_cast<std::size_t>(row)] ? 1 : 0,
                                     static_cast<float>(tank_population(data, record)));
    row_drive_[static_cast<std::size_t>(row)] = group.first;
  }
  // The same two buttons change meaning under hybrid control, and button_pressed branches on the
  // same flag, so text and action have to be changed together.
  buttons()[kModeButton].label_box().set_text(
      widget, no_hybrid_control_ != 0 ? section_text("Multi") : section_text("Population\nSet All"));
  buttons()[kSetPointsButton].label_box().set_text(
      widget, no_hybrid_control_ != 0 ? section_text("Pop\nSet Points") : section_text("Hybrid\nSet All"));
  // Continues on the first free line after the groups and moves row past the lines it uses.
  show_serial_rows(widget, data, units, &row);
  // Unused lines are hidden and their drive and rate entries cleared, so a press cannot reach a
  // drive that was on that line before.
  for (; row < kRows; ++row) {
    for (int first : {kFirstLabel, kFirstRate, kFirstSpare})
      buttons()[static_cast<std::size_t>(first + row)].set_style(widget, kHiddenButtonStyle, 0);
    row_drive_[static_cast<std::size_t>(row)] = -1;
    rate_valid_[static_cast<std::size_t>(row)] = false;
  }
}

// Builds a label only when its source differs from the one last shown on that line, and otherwise
// returns the stored kind. Whatever the text depends on must therefore be part of LabelSource, or
// a change to it would leave the old text standing.
template <typename Texts>
int32_t RowControlManualMultiSection::show_label(GtkWidget* widget, int32_t row, const LabelSource& source,
                                                 Texts texts) {
  const auto r = static_cast<std::size_t>(row);
  if (source == label_source_[r]) return label_kind_[r];
  std::string heading;
  std::string rows;
  label_kind_[r] = texts(&heading, &rows);
  label_source_[r] = source;
  const TextArg heading_arg(heading.c_str());
  const TextArg rows_arg(rows.c_str());
  buttons()[static_cast<std::size_t>(kFirstLabel + row)].label_box().set_text(widget, &heading_arg, &rows_arg);
  return label_kind_[r];
}

void RowControlManualMultiSection::show_serial_rows(GtkWidget* widget, GuiData data, int units, int32_t* row) {
  const PlanterConfig& config = manual_config(data);
  const auto& serials = veltrin::config::active_serial_drives(config);
  const auto& row_section = config.variable_rate().row_section();
  // The row table may be shorter than the planter, so only rows present in both are considered.
  const auto listed = static_cast<std::size_t>(std::min<int64_t>(config.planter().num_rows(), row_section.size()));
  // Looks at no more than four serial drives and stops early once the panel's lines are used up.
  for (int32_t j = 0; j < std::min(serials.size(), 4) && *row < kRows; ++j) {
    const auto& serial = serials.Get(j);
    // Disabled drives take no line, but j still counts them. If the first is disabled and the
    // second enabled, the first serial line reads "Motor 2".
    if (serial.state() != VariableRate::SerialDrive::VR_SERIAL_STATE_ENABLED) continue;
    SettingButton& label = buttons()[static_cast<std::size_t>(kFirstLabel + *row)];
    SettingButton& rate = buttons()[static_cast<std::size_t>(kFirstRate + *row)];
    label.set_style(widget, kInsetSectionButton, 0);
    rate.set_style(widget, kDeepSectionButton, 0);
    // The offset sets serial drives apart from section drives in the cached source, and again in
    // row_drive_ below.
    LabelSource source{j + kFirstSerialDrive, j + kFirstSerialDrive, serial.rows(), false,
                       static_cast<int64_t>(listed), {}};
    // Records which rows belong to this drive, so moving a row to another drive changes the source
    // and renews the text.
    for (std::size_t r = 0; r < std::min<std::size_t>(listed, kDriveGroupPlanterRows); ++r)
      source.rows[r] = row_section.Get(static_cast<int>(r)) == j;
    // Longer row lists than the source holds are made anew at each refresh.
    if (listed > kDriveGroupPlanterRows) label_source_[static_cast<std::size_t>(*row)] = {};
    const int32_t kind = show_label(widget, *row, source, [&](std::string* heading, std::string* rows) {
      int32_t shown = serial.rows();
      // Custom rows are listed from the row table. An empty list falls back to the no-rows kind,
      // whose name the next test then supplies, and that kind also makes the rate invalid.
      if (shown == kDriveGroupCustomRows) {
        *rows = row_list_string(std::span<const int32_t>(row_section.data(), listed), j);
        if (rows->empty()) shown = kDriveGroupNoRows;
      }
      if (shown != kDriveGroupCustomRows) *rows = veltrin::config::kActiveRowsNames.name(shown).translated();
      *heading = format_with_number(section_text("Motor %d\n"), j + 1);
      return shown;
    });
    const double population = data->live().drive_section_block.serial[static_cast<std::size_t>(j)].rate;
    rate_valid_[static_cast<std::size_t>(*row)] = kind != kDriveGroupNoRows;
    rate.value_box().set_float_value(widget, units, rate_valid_[static_cast<std::size_t>(*row)] ? 1 : 0,
                                     static_cast<float>(population));
    row_drive_[static_cast<std::size_t>(*row)] = j + kFirstSerialDrive;
    ++*row;
  }
}

// Asks one drive to exchange its two manual rates, without saying which tank should end up
// running. Callers that want a particular tank must first check which one is current.
void RowControlManualMultiSection::swap_hybrids(int32_t drive) const {
  VariableRateCommand::SectionCommand section;
  section.set_section_index(static_cast<uint32_t>(drive));
  section.set_swap_manual_rates(true);
  post_manual_seeding_command(std::move(section));
}

void RowControlManualMultiSection::button_pressed(int32_t index) {
  if (!data()) return;
  const bool hybrid = no_hybrid_control_ == 0;
  if (index == kSetPointsButton) {
    if (!hybrid) {
      show_window(kManualPopulationWindow, 0, 0, 1, -1);
      return;
    }
    // Chooses the other tank for all drives, then swaps only those not already on it. With drives
    // on tanks 0, 1 and 0 and a new choice of 1, the first and third are swapped. Swapping every
    // drive would just exchange the mix.
    hybrid_tank_ = hybrid_tank_ != 0 ? 0 : 1;
    const PlanterConfig& config = manual_config(data());
    for (int32_t d = 0; d < drive_section_count(config); ++d) {
      const int32_t record = record_of(data(), d);
      // Drives that are not seeding or have no row are skipped. The record test also protects the
      // lookup on the next line.
      if (!drive_section_seeding(config, d) || record < 0) continue;
      if (current_tank(data(), record) != hybrid_tank_) swap_hybrids(d);
    }
    return;
  }
  if (index == kModeButton) {
    if (hybrid) {
      show_window(kManualDriveEditWindow, -1, kManualDriveEditItem, 1, -1);
    } else {
      store_manual_mode(VariableRate::VR_MANUAL_MODE_SINGLE);
    }
    return;
  }
  if (index >= kFirstLabel && index < kFirstRate) {
    const int32_t drive = row_drive_[static_cast<std::size_t>(index - kFirstLabel)];
    // Label presses act only under hybrid control, and -1 marks a line with no drive.
    if (hybrid && drive >= 0) swap_hybrids(drive);
    return;
  }
  if (index >= kFirstRate && index < kButtonCount) {
    const int row = (index - kFirstRate) % kRows;
    if (!rate_valid_[static_cast<std::size_t>(row)]) return;
    const int32_t drive = row_drive_[static_cast<std::size_t>(row)];
    // The last line passes its drive as a negative number, so drive 3 goes as -4 there and as 3 on
    // the other lines. The added one is needed for drive 0, which could not carry a sign.
    show_window(kManualDriveEditWindow, row == kRows - 1 ? -(drive + 1) : drive, kManualDriveEditItem, 1, -1);
  }
}

}  // namespace Gui
