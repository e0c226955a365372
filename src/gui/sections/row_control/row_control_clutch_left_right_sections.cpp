/*
 * Turns arrow presses into a walk over the swath sections, sending one section command per step.
 * update keeps a pointer to the live swath status and caches its mode; a press checks that mode,
 * starts a walk if none is running, and takes one step. The walk is held in step_, step_index_ and
 * order_: direction with on or off, position, and the section at each position. It lasts across
 * presses until it reaches an end, leaves the range or control turns automatic.
 */
#include "gui/sections/row_control/row_control_clutch_left_right_sections.h"

#include <algorithm>
#include <array>
#include <map>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "config/planter/row_rules.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/message_popup.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/core/section_commands.h"
#include "gui/widgets/palette.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

const std::array<TextBoxDescriptor, 2> kClutchTitleRows = {{
    {0, TextSpec{0, "Clutch from Left", nullptr}, {0, 0, 170, 32}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
    {1, TextSpec{0, "Clutch from Right", nullptr}, {370, 0, 170, 32}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
}};

const std::array<SettingButtonDescriptor, 2> kClutchArrowRows = {{
    {0, 11, {15, 30, 140, 62}, TextArg("<"), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
    {1, 11, {385, 30, 140, 62}, TextArg(">"), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

// On failure cairo returns an error surface, not null. It is released here and null is returned,
// which the drawing and the destructor both accept.
cairo_surface_t* load_arrow_image(const char* path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
  cairo_surface_destroy(surface);
  return nullptr;
}

void draw_arrow_centred(cairo_t* cr, cairo_surface_t* image, const Rect& rect) {
  if (image == nullptr) return;
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  cairo_save(cr);
  cairo_set_source_surface(cr, image, rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// Rows are sorted by offset, a row without one counting as 0, and each valid section is taken the
// first time it is met. The result runs left to right in both cases; from_right only changes which
// row places a section. With sections 0, 1, 0 across the planter, the left gives 0, 1; the right
// also meets 0 first, then 1, and the reversal gives 1, 0.
std::vector<int32_t> clutch_section_order(const veltrin::config::ConfigRef& config, bool from_right) {
  const veltrin::config::PlanterConfig& planter_config = config.config();
  const auto& offsets = planter_config.planter().row_y_offset();
  const int rows = std::min<int>(static_cast<int>(std::min<uint32_t>(planter_config.planter().num_rows(), INT32_MAX)),
                                 planter_config.swath_control().row_swath_section_size());
  const int sections = static_cast<int>(std::min<uint32_t>(planter_config.swath_control().section_count(), INT32_MAX));
  std::multimap<float, int> by_offset;
  for (int row = 0; row < rows; ++row) by_offset.emplace(row < offsets.size() ? offsets.Get(row) : 0.0f, row);

  std::vector<int32_t> order;
  const auto take = [&](int row) {
    const int section = veltrin::config::row_swath_section_index(config, row);
    if (section < 0 || section >= sections) return;
    if (std::find(order.begin(), order.end(), section) == order.end()) order.push_back(section);
  };
  if (from_right) {
    for (auto it = by_offset.rbegin(); it != by_offset.rend(); ++it) take(it->second);
    std::reverse(order.begin(), order.end());
  } else {
    for (const auto& [offset, row] : by_offset) take(row);
  }
  return order;
}

RowControlClutchLeftRightSections::RowControlClutchLeftRightSections()
    : Section(kClutchSectionsWidth, kClutchSectionsHeight, kClutchTitleRows) {
  set_setting_buttons(kClutchArrowRows);
}

RowControlClutchLeftRightSections::~RowControlClutchLeftRightSections() {
  cairo_surface_destroy(left_image_);
  cairo_surface_destroy(right_image_);
}

void RowControlClutchLeftRightSections::update(GuiData gui) {
  if (!gui) return;
  data_ = gui;
  swath_ = &gui->live().drive_control_status;
  swath_mode_ = swath_->swath_mode;
  enabled_ = row_control_present(*gui) && !gui->system_mode_is_2() &&
             swath_sections_detected(*gui);
  // Automatic control ends a walk, so the next manual press chooses on or off afresh.
  if (control_mode_automatic(swath_mode_)) {
    step_ = Step::kIdle;
    step_index_ = -1;
  }
}

void RowControlClutchLeftRightSections::button_pressed(int32_t index) {
  if (swath_ == nullptr || (index != kLeftButton && index != kRightButton)) return;
  const bool from_right = index == kRightButton;
  if (swath_mode_ == kControlModeNotPresent) {
    post_message_popup(TextSpec{0, "Lintrel is not present", nullptr});
    return;
  }
  if (swath_mode_ == kControlModeSwitchedOff) {
    post_message_popup(TextSpec{
        0, "The switch on your switchbox is down. To enable swath control, toggle the Swath Control switch UP.",
        nullptr});
    return;
  }
  bool just_switched = false;
  if (control_mode_automatic(swath_mode_)) {
    post_manual_swath_all_on();
    step_ = Step::kIdle;
    step_index_ = -1;
    just_switched = true;
  }
  // A running walk keeps its order_, so step_index_ goes on meaning the same section even when the
  // other arrow is pressed.
  if (step_ == Step::kIdle) start_walk(from_right, just_switched);
  debug_printf(DLOG_TS "Lintrel Control Button %d pressed, state=%d, index=%d\n", get_current_time_us(), index,
               static_cast<int>(step_), step_index_);
  take_step(from_right);
}

void RowControlClutchLeftRightSections::start_walk(bool from_right, bool just_switched) {
  const int sections = std::clamp(swath_->swath_section_count, 0, kSwathStatusEntries);
  int planting = 0;
  for (int s = 0; s < sections; ++s) planting += swath_section_on(*swath_, s) ? 1 : 0;
  // After the switch to manual every section has been told to plant, which the status may not show
  // yet, so the count is overruled. Otherwise the majority decides: with 5 sections, 3 planting
  // starts switching off and 2 starts switching on.
  const bool switch_off = just_switched || planting > sections / 2;
  if (switch_off) {
    step_ = from_right ? Step::kRightOff : Step::kLeftOff;
  } else {
    step_ = from_right ? Step::kRightOn : Step::kLeftOn;
  }
  order_ = clutch_section_order(data_->config().config, from_right);
  // The walk never passes the order's ends, even when the record counts more sections.
  const int limit = std::min(sections, static_cast<int>(order_.size()));
  // Starts one place outside the range, because take_step moves before it sends: with 6 sections
  // the first step lands on 5 from the right or 0 from the left.
  step_index_ = from_right ? limit : -1;
}

// Pressing the same arrow moves one position on; pressing the other one reverses the walk without
// moving, so the section just sent is undone first. After the left arrow has switched on positions
// 0 to 3, a right press switches 3 off and the next one switches 2 off. The default cases are
// reached with kRightOff, since start_walk has already replaced kIdle.
void RowControlClutchLeftRightSections::take_step(bool from_right) {
  bool on = false;
  if (!from_right) {
    switch (step_) {
      case Step::kLeftOn:
        ++step_index_;
        on = true;
        break;
      case Step::kRightOn:
        step_ = Step::kLeftOff;
        break;
      case Step::kLeftOff:
        ++step_index_;
        break;
      default:
        step_ = Step::kLeftOn;
        on = true;
        break;
    }
  } else {
    switch (step_) {
      case Step::kLeftOn:
        step_ = Step::kRightOff;
        break;
      case Step::kRightOn:
        --step_index_;
        on = true;
        break;
      case Step::kLeftOff:
        step_ = Step::kRightOn;
        on = true;
        break;
      default:
        --step_index_;
        break;
    }
  }
  const int sections = std::clamp(swath_->swath_section_count, 0, kSwathStatusEntries);
  const int limit = std::min(sections, static_cast<int>(order_.size()));
  // Also catches an empty order and a section count that has shrunk since the walk began; the walk
  // ends and nothing is sent.
  if (step_index_ < 0 || step_index_ >= limit) {
    step_ = Step::kIdle;
    return;
  }
  debug_printf(from_right ? DLOG_TS "Lintrel Control SetFromRight: index=%d, value=%d\n"
                          : DLOG_TS "Lintrel Control SetFromLeft: index=%d, value=%d\n",
               get_current_time_us(), step_index_, on ? 1 : 0);
  veltrin::protobuf::SwathCommand command;
  command.set_section_index(static_cast<uint32_t>(order_[static_cast<std::size_t>(step_index_)]));
  command.add_section_planting(on);
  post_swath_command(command);
  // The last position ends the walk at once, so the next press starts a new one rather than
  // stepping outside. With 6 sections that is 5 from the left and 0 from the right.
  if (from_right ? step_index_ < 1 : step_index_ >= limit - 1) step_ = Step::kIdle;
}

void RowControlClutchLeftRightSections::draw(cairo_t* cr) {
  Section::draw(cr);
  // Loading is tried once, at the first draw, and a missing file is not looked for again on later
  // draws.
  if (!images_tried_) {
    images_tried_ = true;
    left_image_ = load_arrow_image("./images/LeftArrow.png");
    right_image_ = load_arrow_image("./images/RightArrow.png");
  }
  draw_arrow_centred(cr, right_image_, buttons()[kLeftButton].rect());
  draw_arrow_centred(cr, left_image_, buttons()[kRightButton].rect());
  if (enabled_) return;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.4);
  for (SettingButton& button : buttons()) {
    const Rect& rect = button.rect();
    cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace Gui
