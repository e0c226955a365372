/*
 * Shows and sends the liquid rates of one kDose product in two modes. update() takes the mode from
 * the live status into multi_: in single mode the stored rates fill eight buttons, in multiple
 * mode show_groups() assigns kDose sections to drive groups and shows one rate per group. That
 * assignment, section_row_, is shared with group_rate() and set_selected_row_rate(), so both work
 * from the groups of the last update(). A press on a group rate stores selected_row_, which the
 * two row rate methods then use.
 */
#include "gui/sections/rates/kdose_hd_control_set_points_section.h"

#include <algorithm>
#include <string>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/fertility/fertility_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/section_commands.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::protobuf::VariableRateCommand;
using SetPointsSection = KDoseHDControlSetPointsSection;

constexpr int kSetPointsRateSetupWindow = 196;
constexpr int kSetPointsControlWindow = 194;
constexpr int kSetPointsManualRateItem = 3;

const TextBoxFormat kSetPointsSetPointValue{"%.1f", {}, 0.0f, kLitresPerHectarePerGallonPerAcre, {}, {}, "--"};

constexpr int kSetPointLeft = 4;
constexpr int kSetPointRight = 102;
constexpr int kSetPointRowY[4] = {92, 152, 212, 272};

// Buttons 2 to 9 and buttons 10 to 17 lie on the same eight rectangles, so only one of the two
// sets may be visible at a time. Set points run left to right, then down: k = 3 is button 5, on
// the right of the second row.
const std::array<SettingButtonDescriptor, SetPointsSection::kButtonCount> kSetPointButtons = {{
    section_button(0, kDeepSectionButton, {4, 10, 94, 72}, section_text("Liquid\nSetpoints"), 0, kSectionNoValue),
    section_button(1, kDeepSectionButton, {102, 10, 94, 72}, section_text("Single"), 0, kSectionNoValue),
    section_button(2, kDeepSectionButton, {kSetPointLeft, kSetPointRowY[0], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(3, kDeepSectionButton, {kSetPointRight, kSetPointRowY[0], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(4, kDeepSectionButton, {kSetPointLeft, kSetPointRowY[1], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(5, kDeepSectionButton, {kSetPointRight, kSetPointRowY[1], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(6, kDeepSectionButton, {kSetPointLeft, kSetPointRowY[2], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(7, kDeepSectionButton, {kSetPointRight, kSetPointRowY[2], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(8, kDeepSectionButton, {kSetPointLeft, kSetPointRowY[3], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(9, kDeepSectionButton, {kSetPointRight, kSetPointRowY[3], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(10, kInsetSectionButton, {kSetPointLeft, kSetPointRowY[0], 94, 50}, {}, 0, kSectionNoValue),
    section_button(11, kInsetSectionButton, {kSetPointLeft, kSetPointRowY[1], 94, 50}, {}, 0, kSectionNoValue),
    section_button(12, kInsetSectionButton, {kSetPointLeft, kSetPointRowY[2], 94, 50}, {}, 0, kSectionNoValue),
    section_button(13, kInsetSectionButton, {kSetPointLeft, kSetPointRowY[3], 94, 50}, {}, 0, kSectionNoValue),
    section_button(14, kDeepSectionButton, {kSetPointRight, kSetPointRowY[0], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(15, kDeepSectionButton, {kSetPointRight, kSetPointRowY[1], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(16, kDeepSectionButton, {kSetPointRight, kSetPointRowY[2], 94, 50}, {}, 7, kSetPointsSetPointValue),
    section_button(17, kDeepSectionButton, {kSetPointRight, kSetPointRowY[3], 94, 50}, {}, 7, kSetPointsSetPointValue),
}};

const PlanterConfig& set_points_config(GuiData data) { return data->config().config.config(); }

}  // namespace

KDoseHDControlSetPointsSection::KDoseHDControlSetPointsSection() : Section(kKDoseSetPointsWidth, kKDosePanelHeight) {
  set_setting_buttons(kSetPointButtons);
  for (int i = kFirstSetPoint; i < kFirstSetPoint + kSetPoints; ++i)
    buttons()[static_cast<std::size_t>(i)].value_box().set_alternate_colors(kSectionGrey, kBlack);
  // Group buttons start hidden to match multi_ = 0; show_groups() reveals them in multiple mode.
  for (int i = kFirstGroupLabel; i < kButtonCount; ++i)
    buttons()[static_cast<std::size_t>(i)].set_style(nullptr, kHiddenButtonStyle, 0);
  // The member's own initialiser gives 0, which would put every section in group row 0; -1 stands
  // for no group.
  section_row_.fill(-1);
}

void KDoseHDControlSetPointsSection::set_position(GtkWidget* widget, const Rect& rect) {
  Section::set_position(widget, {rect.x, rect.y, rect.w, kKDoseTallPanelHeight});
}

void KDoseHDControlSetPointsSection::set_product(int32_t index) {
  if (index == product_ || !data()) return;
  product_ = clamp_kdose_product(index, set_points_config(data()));
  update(data());
}

// Number of sections to walk for the current product: the count in the live status, held to 0 to
// 54 so that it can bound an index into section_row_. Products above 1 get 0, so loops over
// sections do nothing for them.
int32_t KDoseHDControlSetPointsSection::section_limit(GuiData data) const {
  if (product_ > 1) return 0;
  return std::clamp(data->live().kdose_flow.products[static_cast<std::size_t>(product_)].section_count, 0, kSections);
}

void KDoseHDControlSetPointsSection::update(GuiData data) {
  if (!data) return;
  GtkWidget* widget = parent();
  const int units = data->display_config().display_units;
  // The mode comes from the live status, so a press on the mode button shows here only once the
  // status reports it.
  const int32_t multi =
      product_ < 2 && data->live().kdose_flow.products[static_cast<std::size_t>(product_)].vr_manual_mode == 1 ? 1 : 0;
  if (multi != multi_) {
    multi_ = multi;
    buttons()[kModeButton].label_box().set_text(widget, multi_ != 0 ? section_text("Multi") : section_text("Single"));
  }
  // The order matters: multi_ is settled before either show method reads it, and the old section
  // rows are cleared next because show_groups() fills only entries that are -1. In single mode
  // they stay -1.
  show_set_points(widget, data, units);
  section_row_.fill(-1);
  show_groups(widget, data, units);
}

void KDoseHDControlSetPointsSection::show_set_points(GtkWidget* widget, GuiData data, int units) {
  const PlanterConfig& config = set_points_config(data);
  const bool exists = product_ < config.fertility().product_size();
  for (int k = 0; k < kSetPoints; ++k) {
    SettingButton& button = buttons()[static_cast<std::size_t>(kFirstSetPoint + k)];
    if (multi_ != 0) {
      button.set_style(widget, kHiddenButtonStyle, 0);
      continue;
    }
    button.set_style(widget, kDeepSectionButton, 0);
    const auto& rates = exists ? config.fertility().product(product_).liquid_rate()
                               : veltrin::config::PlanterConfig_Fertility_Product::default_instance().liquid_rate();
    // A missing rate becomes -1. Only a rate above 0 is passed on as valid, so a stored 0 is
    // marked invalid too.
    const float rate = k < rates.size() ? rates.Get(k) : -1.0f;
    button.value_box().set_float_value(widget, units, rate > 0.0f ? 1 : 0, rate);
  }
}

// Takes the first rate that is not negative and sets mixed when a later section differs: 12, 12,
// 15 gives 12 and mixed. product_ must be 0 or 1, since it indexes the status directly; multiple
// mode and the check in selected_row_rate() ensure this.
float KDoseHDControlSetPointsSection::group_rate(GuiData data, int32_t row, bool* mixed) const {
  const auto& status = data->live().kdose_flow.products[static_cast<std::size_t>(product_)];
  float rate = -1.0f;
  *mixed = false;
  for (int i = 0; i < section_limit(data); ++i) {
    if (section_row_[static_cast<std::size_t>(i)] != row) continue;
    const float section_rate = status.sections[static_cast<std::size_t>(i)].manual_rate;
    if (rate < 0.0f) {
      rate = section_rate;
    } else if (section_rate != rate) {
      *mixed = true;
    }
  }
  return rate;
}

void KDoseHDControlSetPointsSection::show_groups(GtkWidget* widget, GuiData data, int units) {
  const PlanterConfig& config = set_points_config(data);
  int32_t shown = 0;
  if (multi_ != 0) {
    DriveGroups groups = build_drive_groups(config, [](int32_t) { return true; });
    const bool exists = product_ < config.fertility().product_size();
    const auto& product = exists ? config.fertility().product(product_)
                                 : veltrin::config::PlanterConfig_Fertility_Product::default_instance();
    // The minimum is taken on the unsigned count, so a very large value becomes 54 and not a
    // negative int.
    const int product_sections = static_cast<int>(std::min<uint32_t>(product.section_count(), kSections));
    for (; shown < groups.count; ++shown) {
      DriveGroup& group = groups.groups[static_cast<std::size_t>(shown)];
      SettingButton& label = buttons()[static_cast<std::size_t>(kFirstGroupLabel + shown)];
      SettingButton& rate_button = buttons()[static_cast<std::size_t>(kFirstGroupRate + shown)];
      label.set_style(widget, kInsetSectionButton, 0);
      rate_button.set_style(widget, kDeepSectionButton, 0);
      // Follows planter row r to its kDose section. If rows 0 to 3 belong to the second group and
      // their sections are 0, 0, 1, 1, then sections 0 and 1 get row 1. A section that spans two
      // groups stays with the first. group_rate() below depends on these entries.
      for (int r = 0; r < kDriveGroupPlanterRows; ++r) {
        if (!group.rows[static_cast<std::size_t>(r)] || r >= product.row_section_size()) continue;
        const int32_t s = product.row_section(r);
        if (s >= 0 && s < product_sections && section_row_[static_cast<std::size_t>(s)] == -1)
          section_row_[static_cast<std::size_t>(s)] = shown;
      }
      const std::string rows = drive_group_rows_text(group, config);
      const std::string heading = drive_group_heading(group, "Sections %d - %d\n", "Section %d\n");
      const TextArg heading_arg(heading.c_str());
      const TextArg rows_arg(rows.c_str());
      label.label_box().set_text(widget, &heading_arg, &rows_arg);
      bool mixed = false;
      const float rate = group_rate(data, shown, &mixed);
      const bool valid = group.rows_kind != kDriveGroupNoRows;
      // Also decides whether a press on the rate opens the entry. A mixed group with planter rows
      // stays valid, so it shows "Multi" but can still be pressed.
      rate_valid_[static_cast<std::size_t>(shown)] = valid && rate >= 0.0f;
      if (mixed) {
        // Marked invalid first, so that the next rate is written again.
        rate_button.value_box().set_float_value(widget, units, 0, rate);
        rate_button.value_box().set_text(widget, section_text("Multi"));
      } else {
        rate_button.value_box().set_float_value(widget, units, rate_valid_[static_cast<std::size_t>(shown)] ? 1 : 0,
                                                rate);
      }
    }
  }
  // Rows without a group are hidden and marked invalid, so a rate from an earlier update cannot be
  // opened. In single mode shown is still 0 and this covers all the rows.
  for (int row = shown; row < kDriveGroupRows; ++row) {
    rate_valid_[static_cast<std::size_t>(row)] = false;
    buttons()[static_cast<std::size_t>(kFirstGroupLabel + row)].set_style(widget, kHiddenButtonStyle, 0);
    buttons()[static_cast<std::size_t>(kFirstGroupRate + row)].set_style(widget, kHiddenButtonStyle, 0);
  }
}

// Without data a press is ignored. The group labels, 10 to 13, match no branch and so do nothing.
void KDoseHDControlSetPointsSection::button_pressed(int32_t index) {
  if (!data()) return;
  const PlanterConfig& config = set_points_config(data());
  if (index == kSetupButton) {
    show_window(kSetPointsRateSetupWindow, 0, 0, 1, product_);
  } else if (index == kModeButton) {
    const auto mode = multi_ != 0 ? veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_SINGLE
                                  : veltrin::config::PlanterConfig_VariableRate::VR_MANUAL_MODE_MULTIPLE;
    reported_edit([product = static_cast<unsigned>(product_), mode](const auto& handle) {
      return veltrin::config::set_fertility_product_vr_manual_mode(handle, product, mode);
    });
  } else if (index >= kFirstSetPoint && index < kFirstSetPoint + kSetPoints) {
    const int k = index - kFirstSetPoint;
    if (product_ >= config.fertility().product_size()) return;
    const auto& rates = config.fertility().product(product_).liquid_rate();
    // The stored rates are read again at the press, and a missing, zero or negative rate sends
    // nothing.
    if (k >= rates.size() || !(rates.Get(k) > 0.0f)) return;
    VariableRateCommand command;
    command.set_vr_type(VariableRateCommand::VR_TYPE_KDOSE);
    command.set_kdose_product(static_cast<uint32_t>(product_));
    // One entry without a section index carries the rate here; set_selected_row_rate() sends an
    // entry with an index for each section.
    command.add_section()->set_new_manual_rate(rates.Get(k));
    post_variable_rate_command(command);
  } else if (index >= kFirstGroupRate && index < kButtonCount) {
    const int row = index - kFirstGroupRate;
    if (!rate_valid_[static_cast<std::size_t>(row)]) return;
    selected_row_ = row;
    show_window(kSetPointsControlWindow, product_, kSetPointsManualRateItem, 0, -1);
  }
}

// For a mixed group this is the first rate found, as the mixed flag is dropped: 12 and 15 give 12.
float KDoseHDControlSetPointsSection::selected_row_rate() const {
  if (selected_row_ < 0 || selected_row_ > 3 || product_ > 1 || !data()) return -1.0f;
  bool mixed = false;
  return group_rate(data(), selected_row_, &mixed);
}

// Sends one command with an entry per section of the row: if sections 4 and 5 are in row 1, it
// holds indices 4 and 5 with the same rate.
void KDoseHDControlSetPointsSection::set_selected_row_rate(float rate) {
  if (selected_row_ < 0 || selected_row_ >= 4 || product_ >= 2 || !data()) return;
  VariableRateCommand command;
  command.set_vr_type(VariableRateCommand::VR_TYPE_KDOSE);
  command.set_kdose_product(static_cast<uint32_t>(product_));
  for (int i = 0; i < section_limit(data()); ++i) {
    if (section_row_[static_cast<std::size_t>(i)] != selected_row_) continue;
    auto* section = command.add_section();
    section->set_section_index(static_cast<uint32_t>(i));
    section->set_new_manual_rate(rate);
  }
  // A row without sections, as after a switch to single mode, leaves the command empty and nothing
  // is posted.
  if (command.section_size() > 0) post_variable_rate_command(command);
}

}  // namespace Gui
