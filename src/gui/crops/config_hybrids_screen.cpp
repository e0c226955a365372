#include "gui/crops/config_hybrids_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/crops/seed_hybrid_rows.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/crops/hybrid_list_tiles.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/sections/core/planter_rows.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr uint32_t kHybridsConfigMask = 0x400;
constexpr int kHybridsPanelStyle = 10;
constexpr int kHybridsCropsTab = 2;
constexpr int kHybridsCropsWindow = 32;
constexpr int kHybridsKrotorWindow = 28;
constexpr Rect kHybridsTileArea{1, 194, 540, 190};
constexpr Rect kHybridsListBackground{1, 51, 538, 428};
constexpr RgbColor kHybridsYellow{1, 1, 0};
constexpr int kHybridsModeNormal = 0;
constexpr int kHybridsModePlot = 1;
constexpr int kHybridsModeSingle = 2;
// The row strip's place relative to panel 1.
constexpr int kHybridsStripDx = 3;
constexpr int kHybridsStripDy = -30;

const std::array<SettingButtonDescriptor, 2> kHybridsPanels = {{
    {0, kHybridsPanelStyle, {0, 46, 538, 94}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
    {1, kHybridsPanelStyle, {0, 336, 538, 94}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
}};

const TextBoxDescriptor kHybridsHeading{0, TextArg(), {0, 51, 540, 42}, kAlignCentre, 28, 20, 3, 0, kBlack, kWhite, {}};

const char* hybrids_text(const char* english) { return TextSpec{0, english, nullptr}.translated(); }

// The translated format with the one text, or the English one when the
// translation takes another value.
std::string hybrids_format(const char* english, const std::string& value) {
  const TextArg translated(TextSpec{0, english, nullptr});
  const char* format = check_printf_args(nullptr, {{"s"}}, translated) ? translated.text() : english;
  char text[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof text, format, value.c_str());
#pragma GCC diagnostic pop
  return text;
}

PlanterConfig_VariableRate::KsortHybridMode hybrids_mode_of_row(int value) {
  switch (value) {
    case kHybridsModePlot: return PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
    case kHybridsModeSingle: return PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
    default: return PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_DUAL;
  }
}

void hybrids_warning(const std::string& text, std::function<void(int)> proceed) {
  const std::string message = std::string(hybrids_text("Warning:  ")) + text;
  Popup popup;
  popup.set_text(TextArg(message.c_str()));
  popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
  popup.callback = std::move(proceed);
  popup.post();
}

}  // namespace

ConfigHybridsScreen::ConfigHybridsScreen(int32_t window_id)
    : ConfigScreen(window_id), heading_row_{kHybridsHeading}, list_(kSectionLinesBetweenColumns, 1) {
  set_setting_buttons(kHybridsPanels.data(), panels_.data(), static_cast<int>(panels_.size()));
  set_text_boxes(heading_row_.data(), heading_.data(), static_cast<int>(heading_.size()));
  auto producer = std::make_unique<HybridListProducer>();
  producer_ = producer.get();
  list_.add_producer(std::move(producer));
}

ConfigHybridsScreen::~ConfigHybridsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigHybridsScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

bool ConfigHybridsScreen::multi_hybrid() const { return hybrid_list_flags(config()).multi_hybrid; }

bool ConfigHybridsScreen::krotor_insecticide() const {
  return config().insecticide().insecticide_system() == veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
}

void ConfigHybridsScreen::show_screen(GuiData data, GtkWidget* widget) {
  heading().set_widget(widget);
  drawn_ = false;
  list_.set_area(widget, kHybridsTileArea);
  show_with_params(data, widget);
  set_tab_bar(1, kHybridsCropsTab);
  if (data) data->register_subscriber(this, window_id(), kHybridsConfigMask, 0, 0, 0);
}

void ConfigHybridsScreen::update(GuiData data, int) {
  const PlanterConfig& planter = config();
  const auto& crop = veltrin::config::active_crop(planter);
  crop_name_ = crop.ryzel().name();
  const bool hybrid_word = veltrin::config::crop_seed_is_hybrid(planter);
  title_ = hybrids_format(hybrid_word ? "%s Hybrid Setup" : "%s Variety Setup", crop_name_);
  set_title(TextArg(title_.c_str()));

  const HybridListFlags flags = hybrid_list_flags(planter);
  const char* suffix = nullptr;
  if (flags.multi_hybrid && flags.single) {
    suffix = crop.active() ? " (Active) - Single Hybrid Mode" : " - Single Hybrid Mode";
  } else if (flags.multi_hybrid && !flags.dual) {
    suffix = crop.active() ? " (Active) - Plot Mode" : " - Plot Mode";
  } else if (crop.active()) {
    suffix = " (Active)";
  }
  const TextArg name(crop_name_.c_str());
  if (suffix != nullptr) {
    const TextArg tail(TextSpec{0, suffix, nullptr});
    heading().set_text(drawing_area(), &name, &tail);
  } else {
    heading().set_text(drawing_area(), name);
  }
  heading().set_colors(kBlack, crop.active() ? kHybridsYellow : kWhite);

  if (data) list_.update(data);
  update_enter_label();
  GtkWidget* widget = drawing_area();
  if (widget == nullptr) return;
  const Rect& panel = panels_[1].rect();
  gtk_widget_queue_draw_area(widget, panel.x, panel.y, panel.w, panel.h);
  if (!drawn_) {
    drawn_ = true;
    gtk_widget_queue_draw(widget);
  }
}

void ConfigHybridsScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  SelectionWindow& editor = selection_window();
  if (editor.is_open() && editor.active_item() == kModesList) {
    draw_button(cr, kHybridsListBackground, kHybridsPanelStyle, 0);
    if (editor.draw(cr)) update_enter_label();
    return;
  }
  draw_tab_bar(cr);
  draw_setting_buttons(cr);
  heading().draw(cr);
  list_.draw(cr);
  const Rect& panel = panels_[1].rect();
  draw_planter_rows(cr, panel.x + kHybridsStripDx, panel.y + kHybridsStripDy, config(), true);
}

void ConfigHybridsScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  if (editor.active_item() == kModesList) {
    set_enter_button(1, 0, TextArg(""));
    set_up_button(TextArg(), 0, 0);
    set_down_button(TextArg(), 0, 0);
    editor.set_enter_to_screen(1);
    return;
  }
  set_enter_button(1, 0, TextSpec{0, "Change/\nEdit\nCrop", nullptr});
  if (multi_hybrid()) {
    set_up_button(TextSpec{0, "Advanced\nModes", nullptr}, 1, 0);
  } else {
    set_up_button(TextArg(), 0, 0);
  }
  if (krotor_insecticide()) {
    set_down_button(TextSpec{0, "kRotor\nInsecticide", nullptr}, 1, 0);
  } else {
    set_down_button(TextArg(), 0, 0);
  }
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigHybridsScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  if (item != kModesList) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  editor.open(item, selection_mode::kGrid, hybrids_text("Advanced Modes"), -1, -1);
  editor.add_item(kHybridsModeNormal, hybrids_text("Normal"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                  nullptr, 0);
  editor.add_item(kHybridsModePlot, hybrids_text("Plot Mode"), nullptr, 0, kSelectionTextColour,
                  kSelectionButtonColour, nullptr, 0);
  if (config().planter().feed_system() == PlanterConfig_Planter::FEED_TYPE_MINI_HOPPER) {
    editor.add_item(kHybridsModeSingle, hybrids_text("Single Hybrid"), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
  }
  const HybridListFlags flags = hybrid_list_flags(config());
  const int current = flags.dual ? kHybridsModeNormal : flags.single ? kHybridsModeSingle : kHybridsModePlot;
  for (int row = 0; row < editor.row_count(); ++row) {
    if (editor.item_value(row) == current) editor.select_row(row);
  }
}

void ConfigHybridsScreen::choose_mode(int value) {
  const auto mode = hybrids_mode_of_row(value);
  if (!multi_hybrid() || mode == config().variable_rate().ksort_hybrid_mode()) return;
  if (!veltrin::config::set_variable_rate_ksort_hybrid_mode(setup_change_set(), mode).ok) return;
  (void)veltrin::config::clear_seed_hybrid_assignments(setup_change_set(), nullptr);
}

void ConfigHybridsScreen::close_list() {
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
  } else if (return_after_edit() == 1) {
    show_previous_window(1);
  } else {
    select_item(0, -1, 1);
  }
}

int ConfigHybridsScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int, EditResult*) {
  if (item == kModesList) {
    if (row < 0) return item;
    choose_mode(selection_window().item_value(row));
    close_list();
    return selection_window().active_item();
  }
  if (event != nullptr) list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  return item;
}

int ConfigHybridsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigHybridsScreen::browse_enter() {
  if (selection_window().active_item() != 0) return;
  show_window(kHybridsCropsWindow, -1, 1, 1, -1);
}

void ConfigHybridsScreen::browse_up() {
  if (selection_window().active_item() == 0 && multi_hybrid()) select_item(kModesList, -1, 0);
}

void ConfigHybridsScreen::browse_down() {
  if (selection_window().active_item() == 0 && krotor_insecticide()) {
    show_window(kHybridsKrotorWindow, -1, -1, 1, -1);
  }
}

int ConfigHybridsScreen::scroll(int, int) { return 0; }

void ConfigHybridsScreen::back() {
  if (selection_window().active_item() == kModesList) {
    close_list();
    return;
  }
  ConfigScreen::back();
}

void ConfigHybridsScreen::confirm_leave(std::function<void(int)> proceed) {
  GString* text = g_string_new(nullptr);
  veltrin::config::unassigned_rows_text(text, config());
  const std::string unassigned = text->str;
  g_string_free(text, TRUE);
  if (!unassigned.empty()) {
    hybrids_warning(unassigned, std::move(proceed));
    return;
  }
  for (int slot = 0; slot < kHybridListSlots; ++slot) {
    const SeedHybrid& hybrid = veltrin::config::active_seed_hybrid(config(), slot);
    if (!hybrid.ryzel().name().empty() && hybrid.rows() == SeedHybrid::ASSIGNED_ROWS_NONE) {
      hybrids_warning(hybrids_text("Not all of the active hybrids have assigned rows."), std::move(proceed));
      return;
    }
  }
  proceed(1);
}

}  // namespace Gui
