/*
 * Puts the active crop's settings on twelve buttons and runs the editors behind them: crop and
 * catalogue lists, names, seed disks, sections, population, tanks and averaging. update() reloads
 * the cached flags first, because the values, dimming and side-button labels that follow are
 * derived from them. A finished choice or entry reaches apply_choice() or apply_value(), which
 * write through change sets and return the item to show next, 0 being the browse view. An edit
 * that needs a second answer parks its value in a member, and the tank list or on_popup_answer()
 * completes it.
 */
#include "gui/crops/config_crops_tab_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/drive_sections.h"
#include "config/drives/fertility_rules.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/crops/crop_alert_edits.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/crops/crop_product_edits.h"
#include "config/edits/crops/crop_selection_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/edits/rates/drive_edits.h"
#include "config/planter/planter_texts.h"
#include "config/planter/row_rules.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "config_manager/display_settings.h"
#include "dataproc/system_info/system_info_queries.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/prescription_follow_ups.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/hybrid_label_colors.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Crop;
using veltrin::config::RyzelCrop;
using veltrin::config::RyzelCrop_Type;
using veltrin::config::ValidationResult;
using Crops = ConfigCropsTabScreen;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr uint32_t kCropsTabMask = 0x81400;
constexpr int kCropsTabStyle = 10;
constexpr int kCropsTabHiddenStyle = 13;
constexpr int kCropsTabIndex = 2;
constexpr int kCropsSwathDimMode = 2;
constexpr int kCropsTestStandMode = 4;
constexpr int kCropsSections = 6;
// Equals the number of entries in kSeedDisks, so row values 0 to 10 are disks and 11 is the Custom
// row. A disk added to the table needs this raised too, or the new disk's value would open the
// number pad instead.
constexpr int kCropsCustomSeedRow = 11;
constexpr int kCropsMaxName = 32;
// Populations are stored per acre and typed per hectare in metric. A stored 34000 is offered for
// editing as 84016, and that entry times kCropsHectaresPerAcre is stored as about 34000.07, so a
// metric round trip does not return exactly the same double.
constexpr double kCropsAcresPerHectare = 2.471053816137119;
constexpr double kCropsPopulationFactor = 2.4710538;
constexpr double kCropsHectaresPerAcre = 0.404685642;
// Written by restore_defaults() to the crop and, when the crop is active, to the running
// population adjustment as well.
constexpr uint32_t kCropsDefaultAdjustment = 500;
constexpr float kCropsSerialIncrement = 4.0f;
constexpr double kCropsSerialBase = 32000.0;
constexpr int kCropsKdoseAlertsWindow = 185;
constexpr int kCropsLintrelAlertsWindow = 110;
constexpr int kCropsDriveMotorWindow = 41;
constexpr RgbColor kCropsYellow{1, 1, 0};
constexpr RgbColor kCropsDimGrey{0.5, 0.5, 0.5};
// Left edges of the four columns and, below, top edges of the three rows. Buttons are 133 wide on
// a step of 135, which leaves a gap of two, and 96 high on a step of 96, which leaves none.
constexpr int kCropsColumns[] = {0, 135, 270, 405};
constexpr int kCropsRows[] = {98, 194, 290};

// The electric flag splits the table in two: fill_seed_disk_rows() offers just the entries whose
// flag matches the planter's drives and meter.
struct SeedDisk {
  int seeds;
  const char* label;
  bool electric;
};

// An entry's position is the value its row carries in the editor and the index apply_choice() uses
// to read the seeds back, so the order here and kCropsCustomSeedRow belong together. The seed
// count alone does not identify an entry: 40 stands in both halves.
const SeedDisk kSeedDisks[] = {
    {30, "jPrism Corn,\nJD std", false},
    {40, "Sweet Corn\nDisk", false},
    {108, "JD Soybean\nDisk", false},
    {12, "Standard Finger\nMeter", false},
    {24, "CNH\nDisk", false},
    {60, "jPrism Soybean", false},
    {27, "kPrism Corn\nkPrism Specialty", true},
    {32, "kPrism Sugarbeet", true},
    {39, "kPrism 3-Seed\nHilldrop Cotton", true},
    {40, "kPrism 2-Seed\nHilldrop Cotton", true},
    {80, "kPrism Soybean\nkPrism Canola", true},
};

// A null format marks a button whose value show_values() sets as text, or that shows no value. The
// factor is the step from the stored unit to the metric one.
struct CropsButtonRow {
  const char* label;
  int layout;
  const char* format;
  float factor;
  const char* units;
  const char* metric_units;
  int window;
  int item;
};

// Rows are in button index order, which the dims table in dim_buttons() also follows, so a row
// moved here must be moved there. The two rows with both window and item at -1, seeds per disk and
// liquid alerts, are handled by apply_choice() under item 0, since where they lead depends on the
// configuration.
const CropsButtonRow kCropsButtonRows[Crops::kButtons] = {
    {"Seeds /\nDisk", 1, "%d", 1.0f, nullptr, nullptr, -1, -1},
    {"Default\nPopulation", 1, "%.0lf", static_cast<float>(kCropsPopulationFactor), nullptr, nullptr, -1, 8},
    {"Active\nRows", 1, nullptr, 1.0f, nullptr, nullptr, 21, 18},
    {"Swath Coverage\nPattern", 1, nullptr, 1.0f, nullptr, nullptr, 39, 0},
    {"Quick\nAdjust Pop", 1, "%.0f", 1.0f, nullptr, nullptr, 52, 6},
    {"Seeds to\nAverage", 1, "%d", 1.0f, nullptr, nullptr, -1, 10},
    {"Offset\nDistance D", 1, "%.2f", 2.54f, " in", " cm", 24, 3},
    {"Offset\nDistance E ", 1, "%.2f", 2.54f, " in", " cm", 24, 4},
    {"Economic\nAdjustments", 0, nullptr, 1.0f, nullptr, nullptr, 33, -1},
    {"Limit\nAdjustments", 0, nullptr, 1.0f, nullptr, nullptr, 27, 0},
    {"Liquid\nAlerts", 0, nullptr, 1.0f, nullptr, nullptr, -1, -1},
    {"Advanced\nAdjustments", 0, nullptr, 1.0f, nullptr, nullptr, 16, 0},
};

// Places the buttons row by row, four across. Button 6 gets column 6 % 4 = 2 and row 6 / 4 = 1,
// which puts it at x 270, y 194.
std::array<SettingButtonDescriptor, Crops::kButtons> crops_buttons() {
  std::array<SettingButtonDescriptor, Crops::kButtons> rows{};
  for (int i = 0; i < Crops::kButtons; ++i) {
    const CropsButtonRow& row = kCropsButtonRows[i];
    const Rect rect{kCropsColumns[i % 4], kCropsRows[i / 4], 133, 96};
    const TextBoxFormat format{
        row.format != nullptr ? TextArg(row.format) : TextArg(),
        TextArg(),
        0.0f,
        row.factor,
        row.units != nullptr ? TextArg(TextSpec{0, row.units, nullptr}) : TextArg(),
        row.metric_units != nullptr ? TextArg(TextSpec{0, row.metric_units, nullptr}) : TextArg(),
        TextArg("--")};
    rows[static_cast<std::size_t>(i)] = {
        i,  kCropsTabStyle, rect, TextSpec{0, row.label, nullptr}, TextArg(), row.layout, format, row.window, row.item,
        -1, nullptr,        0};
  }
  return rows;
}

// The constructor copies these four rows by position into box_rows_, so a box added here must be
// added there as well.
const TextBoxDescriptor kCropsBoxRows[] = {
    {Crops::kCropLine, TextArg(), {0, 51, 540, 42}, kAlignCentre, 28, 20, 3, 0, kBlack, kWhite, {}},
    {Crops::kModeCaption,
     TextSpec{0, "Mode", nullptr},
     {550, 250, 80, 42},
     kAlignCentre,
     18,
     16,
     0,
     0,
     kBlack,
     kBoxGrey,
     {}},
    {Crops::kModeValue, TextArg(), {550, 295, 80, 32}, kAlignCentre, 16, 14, 0, 1, kBoxGrey, kBlack, {}},
    // At x 550, y 244 of the window: in the up cell, under its "Out of Rx".
    {Crops::kPopulationSource, TextArg(), {549, 193, 80, 32}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
};

// Separate calls give separate change sets. Edits that must see each other's uncommitted result
// have to share one handle, as the crop-adding methods do.
ChangeSet<CTPlanterConfig> crops_change_set() { return setup_change_set(); }

const char* crops_text(const char* english) { return TextSpec{0, english, nullptr}.translated(); }

// A tag of 0 or more sends the answer back to on_popup_answer() under that tag. A tag of -1 only
// informs, and nothing waits for the reply.
void crops_popup(const char* english, int tag, bool question) {
  Popup popup;
  popup.set_text(TextSpec{0, english, nullptr});
  if (question) popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  if (tag >= 0) popup.set_screen_callback(tag);
  popup.post();
}

// The line naming what failed, with the failed step's sentence below it.
void crops_step_failure(const char* english, const std::string& sentence) {
  // The text is built in a local string because the translated heading and the step's own sentence
  // are joined at run time. An empty sentence leaves the heading alone, without a trailing
  // newline.
  std::string text = crops_text(english);
  if (!sentence.empty()) text += "\n" + sentence;
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.post();
}

EditResult crops_failure(const std::string& message) { return {false, message}; }

// The translated format when it takes the values given, else the English one.
const char* crops_format(const char* english, const PrintfArgConversions& conversions) {
  const TextArg translated(TextSpec{0, english, nullptr});
  return check_printf_args(nullptr, conversions, translated) ? translated.text() : english;
}

// An id of -1 is what add_custom_crop() stores for a crop that does not come from the hybrid
// database. Only such crops can be renamed from this screen.
bool crops_is_custom(const PlanterConfig_Crop& crop) { return crop.ryzel().id() == -1; }

}  // namespace

ConfigCropsTabScreen::ConfigCropsTabScreen(int32_t window_id)
    : ConfigScreen(window_id), box_rows_{kCropsBoxRows[0], kCropsBoxRows[1], kCropsBoxRows[2], kCropsBoxRows[3]} {
  // Built on the first construction and then shared by later instances, since the table does not
  // depend on the window.
  static const std::array<SettingButtonDescriptor, kButtons> rows = crops_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), static_cast<int>(boxes_.size()));
  // The mode boxes stay hidden until update_enter_label() finds a seed disk or section list open
  // with the multi-section mode unlocked.
  box(kModeCaption).set_hidden(true);
  box(kModeValue).set_hidden(true);
}

ConfigCropsTabScreen::~ConfigCropsTabScreen() {
  // The subscription made in show_screen() holds this object's address, so it has to end before
  // the object does. There may be no data to unregister from.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to protobuf's default instance when there is no data, so callers can read fields
// without a null check. The result is a reference into the configuration held now; methods that
// write and then go on using a crop take a copy first.
const PlanterConfig& ConfigCropsTabScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

const PlanterConfig_Crop& ConfigCropsTabScreen::crop() const { return veltrin::config::active_crop(config()); }

void ConfigCropsTabScreen::show_screen(GuiData data, GtkWidget* widget) {
  for (TextBox& b : boxes_) b.set_widget(widget);
  // Cleared before the window parameters are applied, because open_editor() takes a non-zero item
  // that differs from the one being opened as a sign that the user has moved on, and resets the
  // parameters.
  requested_item_ = 0;
  show_with_params(data, widget);
  // Remembers the editor the window was opened on, so that back() from it leaves the window
  // instead of going to the browse view. With no editor open this is 0, and back() then leaves
  // from the browse view.
  requested_item_ = open_item() > 0 ? open_item() : 0;
  set_tab_bar(1, kCropsTabIndex);
  if (data) data->register_subscriber(this, window_id(), kCropsTabMask, 0, 0, 0);
  set_title(TextSpec{0, "Crop Setup", nullptr});
}

// Caches what the other methods test. Without data the unit, system mode and prescription flags
// keep their last values, while the rest follow the default configuration that config() falls back
// to.
void ConfigCropsTabScreen::refresh_flags() {
  const PlanterConfig& planter = config();
  if (data()) {
    metric_ = data()->display_config().display_units == 1;
    system_mode_ = data()->live().system_info.system_mode;
    const std::string& prescription = data()->cff_selection().field().prescription_name();
    // True for a prescription name that begins with "S/"; the length test comes first, so a name
    // of one character or none is simply false. The flag selects the stronger warning when a crop
    // is about to be deleted.
    fendrix_ = prescription.size() >= 2 && prescription[0] == 'S' && prescription[1] == '/';
  }
  ksort_drive_ = veltrin::config::is_kprism_or_wprism_drive(planter);
  electric_drives_ = ThreadComm::has_electric_drives(planter);
  kprism_meter_ = planter.planter().meter_type() == veltrin::config::PlanterConfig_Planter::METER_TYPE_VAC_KPRISM;
  // Reloaded from the stored crop on every update. write_default_population() reads it to decide
  // which tank receives the population, so a newly chosen tank is stored before the populations
  // are written.
  default_tank_ = crop().default_tank();
}

// Needs both a suitable drive and a hybrid mode other than single. It decides whether a population
// entry goes on to the tank list and whether the population box takes tank colours.
bool ConfigCropsTabScreen::two_tank_mode() const {
  return ksort_drive_ && config().variable_rate().ksort_hybrid_mode() !=
                             veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
}

// Compares every seeding section with the first seeding one, which is enough to find any
// difference. Sections with 27, 27 and 80 seeds give true; a section in another state is passed
// over, and a lone seeding section gives false.
bool ConfigCropsTabScreen::sections_differ() const {
  const auto& sections = veltrin::config::active_drive_sections(config());
  if (sections.size() < 2) return false;
  const DriveSection* first = nullptr;
  for (const DriveSection& section : sections) {
    if (section.state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    if (first == nullptr) {
      first = &section;
    } else if (section.seeds_per_revolution() != first->seeds_per_revolution()) {
      return true;
    }
  }
  return false;
}

void ConfigCropsTabScreen::update(GuiData, int) {
  const PlanterConfig_Crop& active = crop();
  // Once per configuration: an active crop not flagged active is made so.
  if (data() && !active.active()) {
    const auto& shared = data()->config().config.shared_config();
    // Neither pointer ordering before the other means both share one owner, so activation has
    // already been tried for this configuration. An expired or never set activated_for_ counts as
    // a different configuration, even if both are empty.
    const bool same =
        !activated_for_.owner_before(shared) && !shared.owner_before(activated_for_) && !activated_for_.expired();
    if (!same) {
      // Recorded whether or not the write succeeds, so a refused activation is not tried again on
      // every later update of the same configuration.
      activated_for_ = shared;
      // Copied because active refers into the configuration that the next call changes, and the
      // reminder needs the name afterwards.
      const std::string name = active.ryzel().name();
      if (veltrin::config::set_active_crop(crops_change_set(), active.ryzel().type(), name).ok) {
        soybean_reminder(name);
      }
    }
  }
  refresh_flags();
  show_values();
  dim_buttons();
  apply_layout();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCropsTabScreen::apply_layout() {
  const int item = selection_window().active_item();
  // draw() paints the setting buttons even while an editor is open, so they are switched to the
  // hidden style here and not left out of the drawing.
  for (SettingButton& b : buttons_) b.set_style(drawing_area(), item == 0 ? kCropsTabStyle : kCropsTabHiddenStyle, 0);
  box(kCropLine).set_hidden(item != 0);
  // The population entry tells whether the first section plants its
  // current population or the default.
  const auto& sections = veltrin::config::active_drive_sections(config());
  // With no drive sections configured the caption reads "Default".
  const bool current = !sections.empty() && sections.Get(0).use_current_population();
  box(kPopulationSource)
      .set_text(drawing_area(), current ? TextSpec{0, "Current", nullptr} : TextSpec{0, "Default", nullptr});
  box(kPopulationSource).set_hidden(item != kPopulationEntry);
}

void ConfigCropsTabScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const PlanterConfig& planter = config();
  const PlanterConfig_Crop& active = crop();
  // Selects the unit set of a value box: 1 for the metric factor and units in kCropsButtonRows, 0
  // for the plain ones. Values are therefore passed in their stored units and not converted here.
  const int units = metric_ ? 1 : 0;
  // Kept in a member, like swath_text_ below, so the characters outlive this call.
  crop_text_ = active.ryzel().name();
  const TextArg name(crop_text_.c_str());
  const TextArg suffix(TextSpec{0, " (Active)", nullptr});
  if (active.active()) {
    box(kCropLine).set_text(widget, &name, &suffix);
  } else {
    box(kCropLine).set_text(widget, name);
  }
  box(kCropLine).set_colors(kBlack, active.active() ? kCropsYellow : kWhite);

  // "Multiple" appears only while the section mode is on and the seeding sections really disagree.
  // Otherwise the crop's own number is shown.
  if (multi_section_ && multi_unlocked_ && sections_differ()) {
    button(kSeedsButton).value_box().set_text(widget, TextSpec{0, "Multiple", nullptr});
  } else {
    button(kSeedsButton)
        .value_box()
        .set_int_value(widget, units, 1, static_cast<int32_t>(active.vr_drive().seeds_per_revolution()));
  }
  TextBox& population = button(kPopulationButton).value_box();
  population.set_double_value(widget, units, active.default_population());
  // In two-tank mode the box takes the colours of the default tank, which tells the user which
  // tank the number belongs to.
  if (two_tank_mode()) {
    apply_tank_colors(population, static_cast<int>(default_tank_));
  } else {
    population.set_colors(kBoxGrey, kBlack);
  }
  // Read from the crop's own planter settings, not from the planter's.
  button(kRowsButton)
      .value_box()
      .set_text(widget, veltrin::config::kActiveRowsNames.name(active.planter_config().planter().active_rows()));

  const auto& swath = planter.swath_control();
  // Offsets of 0, 50 and 100 have short forms and any other value reads "Custom". The pattern is
  // then appended: 50 with under-planting gives "1/2 | Under", 50 with single rows gives "1/2
  // Offset", and an unlisted pattern leaves the offset alone.
  const char* offset = swath.coverage_offset() == 0     ? "0"
                       : swath.coverage_offset() == 50  ? "1/2"
                       : swath.coverage_offset() == 100 ? "1"
                                                        : crops_text("Custom");
  const char* pattern = "";
  switch (swath.coverage_pattern()) {
    case veltrin::config::PlanterConfig_SwathControl::COVERAGE_PATTERN_SINGLE_ROWS:
      pattern = crops_text(" Offset");
      break;
    case veltrin::config::PlanterConfig_SwathControl::COVERAGE_PATTERN_UNDER_PLANT:
      pattern = crops_text(" | Under");
      break;
    case veltrin::config::PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50:
      pattern = crops_text(" | Split");
      break;
    case veltrin::config::PlanterConfig_SwathControl::COVERAGE_PATTERN_OVER_PLANT:
      pattern = crops_text(" | Over");
      break;
    default:
      break;
  }
  swath_text_ = std::string(offset) + pattern;
  button(kSwathButton).value_box().set_text(widget, TextArg(swath_text_.c_str()));
  button(kQuickAdjustButton)
      .value_box()
      .set_float_value(widget, units, 1, static_cast<float>(active.display_population_adjustment()));
  button(kAverageButton)
      .value_box()
      .set_int_value(widget, units, 1, static_cast<int32_t>(active.averaging_window_size()));
  const auto& crop_planter = active.planter_config().planter();
  // With a custom table the single exit offsets do not describe the rows, so both boxes say
  // "Custom" instead of a number.
  if (crop_planter.row_y_offset_custom_table()) {
    button(kOffsetDButton).value_box().set_text(widget, TextSpec{0, "Custom", nullptr});
    button(kOffsetEButton).value_box().set_text(widget, TextSpec{0, "Custom", nullptr});
  } else {
    // The stored offset is in feet and the button row expects inches. An offset of 1.5 becomes 18,
    // shown as 18.00 in, or as 45.72 cm through the 2.54 factor.
    button(kOffsetDButton).value_box().set_float_value(widget, units, 1, crop_planter.exit1_offset().y() * 12.0f);
    button(kOffsetEButton).value_box().set_float_value(widget, units, 1, crop_planter.exit2_offset().y() * 12.0f);
  }
}

// Changes colours only. apply_choice() makes the liquid test again for itself before it opens an
// alerts window.
void ConfigCropsTabScreen::dim_buttons() {
  const PlanterConfig& planter = config();
  const auto& swath = planter.swath_control();
  const auto frame = planter.planter().frame_type();
  const bool dual = frame == veltrin::config::PlanterConfig_Planter::FRAME_TYPE_DUAL_FRONT ||
                    frame == veltrin::config::PlanterConfig_Planter::FRAME_TYPE_DUAL_REAR;
  const bool liquid = veltrin::config::fertility_has_srm_liquid(planter.fertility()) ||
                      planter.fertility().fertility_system() ==
                          veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID;
  // Indexed by button, in the order of kCropsButtonRows. Swath coverage is dimmed without
  // sections, with control disabled or in one system mode; both offset distances are dimmed unless
  // the frame is a dual one; liquid alerts are dimmed without a liquid system.
  const bool dims[kButtons] = {
      false,
      false,
      false,
      system_mode_ == kCropsSwathDimMode || swath.section_count() == 0 ||
          swath.control_style() == veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED,
      false,
      false,
      !dual,
      !dual,
      false,
      false,
      !liquid,
      false};
  for (int i = 0; i < kButtons; ++i) {
    SettingButton& b = button(i);
    b.set_label_colour(drawing_area(), dims[i] ? 3 : 1);
    // show_values() has already coloured this box, possibly with the tank's colours, and the grey
    // set below would overwrite them.
    if (i == kPopulationButton) continue;
    b.value_box().set_colors(dims[i] ? kCropsDimGrey : kBoxGrey, kBlack);
  }
}

void ConfigCropsTabScreen::update_enter_label() {
  // Runs ahead of the switch so that the labels set for the current item are the ones that remain.
  // The mode boxes are hidden for the same reason and shown again only by the lists that use them.
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  box(kModeCaption).set_hidden(true);
  box(kModeValue).set_hidden(true);
  switch (editor.active_item()) {
    case 0:
      set_enter_button(1, 0, TextSpec{0, "Change\nCrop", nullptr});
      // Only custom crops can be renamed, so the button gets another state for a catalogue crop.
      // browse_up() makes the same test before it opens the keyboard.
      set_up_button(TextSpec{0, "Edit\nCrop\nName", nullptr}, crops_is_custom(crop()) ? 1 : 3, 0);
      set_down_button(TextSpec{0, "Restore\nDefaults", nullptr}, 1, 0);
      // From here the three keys are handled by browse_enter(), browse_up() and browse_down(),
      // which decide by the active item. A key routed to the screen for a new item needs a branch
      // there.
      editor.set_enter_to_screen(1);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kMakeActiveList:
      set_enter_button(1, 0,
                       system_mode_ == kCropsTestStandMode ? TextSpec{0, "Create\nNew", nullptr}
                                                           : TextSpec{0, "Delete\nCrop", nullptr});
      editor.set_enter_to_screen(1);
      break;
    case kCatalogueList:
      // Enter carries no label here, and browse_enter() has no branch for this list, so a crop is
      // chosen by its row.
      set_enter_button(1, 0, TextArg(""));
      editor.set_enter_to_screen(1);
      break;
    case kSeedDiskList:
    case kSectionList:
      set_up_button(TextArg(), 0, 0);
      // Unlocked, Down flips the mode: the mode boxes label it in place of
      // its arrow (a blank label draws none).
      set_down_button(multi_unlocked_ ? TextArg(" ") : TextArg(), 0, 0);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      // The box names the mode now in force, not the one a press of Down would switch to.
      box(kModeValue)
          .set_text(drawing_area(), multi_section_ ? TextSpec{0, "Multi", nullptr} : TextSpec{0, "Single", nullptr});
      box(kModeCaption).set_hidden(!multi_unlocked_);
      box(kModeValue).set_hidden(!multi_unlocked_);
      break;
    case kPopulationEntry:
      // The trailing newlines keep the words in the upper part of the cell and leave room for the
      // kPopulationSource box, which apply_layout() shows during this entry.
      set_up_button(TextSpec{0, "Out of\nRx\n\n", nullptr}, 1, 0);
      set_down_button(TextArg(), 0, 0);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kNewNameEntry:
    case kRenameEntry:
    case kTankList:
      set_up_button(TextArg(), 0, 0);
      set_down_button(TextArg(), 0, 0);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    default:
      break;
  }
}

// Each row carries the crop's index in the configuration, which apply_choice() uses to find the
// crop again. The active crop gets a second line and is preselected.
void ConfigCropsTabScreen::fill_crop_rows(bool with_add) {
  SelectionWindow& editor = selection_window();
  const auto& crops = config().crop();
  for (int i = 0; i < crops.size(); ++i) {
    const PlanterConfig_Crop& c = crops.Get(i);
    if (c.active()) {
      const std::string text = c.ryzel().name() + "\n";
      editor.add_item(i, text.c_str(), crops_text("(Active)"), 0, kSelectionTextColour, kSelectionButtonColour, nullptr,
                      0);
      // Every crop adds exactly one row, so the crop index is also the row number.
      editor.select_row(i);
    } else {
      editor.add_item(i, c.ryzel().name().c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr,
                      0);
    }
  }
  // The extra row carries the crop count as its value, one past the last index. With three crops,
  // values 0 to 2 are crops and 3 means Add Crop.
  if (with_add) {
    editor.add_item(crops.size(), crops_text("Add Crop"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                    nullptr, 0);
  }
}

void ConfigCropsTabScreen::fill_catalogue_rows() {
  SelectionWindow& editor = selection_window();
  const uint32_t count = veltrin::config::hybrid_database_crop_count();
  for (uint32_t i = 0; i < count; ++i) {
    const auto record = veltrin::config::hybrid_database_crop(i);
    // A record that cannot be read leaves no row, so row numbers can fall behind database
    // positions. The value carries the position for that reason.
    if (!record) continue;
    const std::string name(record->name);
    const std::string translated = TextSpec{0, name.c_str(), nullptr}.translated();
    editor.add_item(static_cast<int32_t>(i), translated.c_str(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
  }
  // The value -1 cannot be a database position, and apply_choice() takes it as the way to the name
  // keyboard.
  editor.add_item(-1, crops_text("Custom"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

void ConfigCropsTabScreen::fill_seed_disk_rows() {
  SelectionWindow& editor = selection_window();
  // Either electric drives or the matching meter type is enough to offer the electric half of the
  // table.
  const bool electric = electric_drives_ || kprism_meter_;
  const auto& sections = veltrin::config::active_drive_sections(config());
  uint32_t current = crop().vr_drive().seeds_per_revolution();
  // In section mode the preselected disk is that of the chosen section. The bound is tested
  // because the section list may be shorter than the remembered index.
  if (multi_section_ && selected_section_ < sections.size()) {
    current = sections.Get(selected_section_).seeds_per_revolution();
  }
  int selected = -1;
  for (int row = 0; row < static_cast<int>(std::size(kSeedDisks)); ++row) {
    const SeedDisk& disk = kSeedDisks[row];
    // Skipping entries makes row numbers differ from table positions: with electric drives the
    // 27-seed disk is table entry 6 but row 0. The value therefore holds the table position, while
    // the selection uses the row just added.
    if (disk.electric != electric) continue;
    char text[96];
    std::snprintf(text, sizeof text, "%d\n%s", disk.seeds, crops_text(disk.label));
    editor.add_item(row, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    if (selected < 0 && static_cast<uint32_t>(disk.seeds) == current) selected = editor.row_count() - 1;
  }
  editor.add_item(kCropsCustomSeedRow, crops_text("Custom"), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                  nullptr, 0);
  // A number that no offered disk has, such as 36, selects the Custom row, which is the last one
  // added.
  editor.select_row(selected >= 0 ? selected : editor.row_count() - 1);
}

void ConfigCropsTabScreen::fill_tank_rows() {
  SelectionWindow& editor = selection_window();
  // Tank 1 is listed first. The row value is 1 - tank, so tank 1 carries 0 and tank 0 carries 1,
  // and apply_choice() reverses it with the same subtraction. The preselection at the end follows
  // this order too.
  for (int tank : {1, 0}) {
    GString* hybrid = g_string_new(nullptr);
    veltrin::config::hybrid_name_for_row(hybrid, config(), -1, tank);
    char text[160];
    // The translation itself serves as the format, so its conversions are checked against the two
    // strings passed. A mismatch would make snprintf read its arguments wrongly, and the compiler
    // cannot check a format that is not a literal.
    const char* format = crops_format("Tank %s\n%s", {{"s"}, {"s"}});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, veltrin::config::tank_name(tank), hybrid->str);
#pragma GCC diagnostic pop
    // TRUE releases the characters along with the GString, so this has to come after the text has
    // been formatted.
    g_string_free(hybrid, TRUE);
    const auto colors = veltrin::config::tank_colors(tank);
    editor.add_item(1 - tank, text, nullptr, 0, colors.text, colors.background, nullptr, 0);
  }
  editor.select_row(default_tank_ == 1 ? 0 : 1);
}

void ConfigCropsTabScreen::fill_section_rows() {
  SelectionWindow& editor = selection_window();
  const auto& sections = veltrin::config::active_drive_sections(config());
  for (int i = 0; i < sections.size() && i < kCropsSections; ++i) {
    // Sections in other states get no row. The value stays the section's own index, so section 3
    // still carries 2 when section 2 is skipped.
    if (sections.Get(i).state() != DriveSection::VR_DRIVE_STATE_SEEDING) continue;
    char text[96];
    const char* format = crops_format("Section %d\n%d Seeds/Disk", {{"d", "i"}, {"d", "i"}});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, i + 1, section_seeds_[static_cast<std::size_t>(i)]);
#pragma GCC diagnostic pop
    editor.add_item(i, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    if (i == selected_section_) editor.select_row(editor.row_count() - 1);
  }
  // With nothing to choose, the user is asked instead. Yes leads to the rate section setup, and
  // any other answer makes on_popup_answer() drop the section mode and show the disk list.
  if (editor.row_count() == 0) {
    crops_popup("No rate sections are currently configured for seeding mode. Go to Rate Section Setup?",
                kNoSectionQuestion, true);
  }
}

void ConfigCropsTabScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // The user has moved from the editor the window was opened on, so that item is forgotten and the
  // window parameters are reset. back() then returns to the browse view instead of leaving the
  // window.
  if (item != requested_item_ && requested_item_ != 0) {
    requested_item_ = 0;
    set_window_params(-1, 0, -1);
  }
  char text[48];
  switch (item) {
    case kMakeActiveList:
      editor.open(item, selection_mode::kGrid, crops_text("Select Crop to MAKE ACTIVE"), -1, -1);
      fill_crop_rows(true);
      break;
    case kDeleteList:
      editor.open(item, selection_mode::kGrid, crops_text("Select Crop to DELETE"), -1, -1);
      fill_crop_rows(false);
      break;
    case kNewNameEntry:
      editor.open(item, selection_mode::kKeyboard, crops_text("New Crop Name"), -1, -1);
      editor.set_edit_text(kCropsMaxName, "");
      break;
    case kRenameEntry:
      editor.open(item, selection_mode::kKeyboard, crops_text("Crop Name"), -1, -1);
      editor.set_edit_text(kCropsMaxName, crop().ryzel().name().c_str());
      break;
    case kCatalogueList:
      if (veltrin::config::hybrid_database_crop_count() == 0) {
        debug_printf(DLOG_TS "Hybrid: Skipping crop list because there are no crops in the hybrid DB\n",
                     get_current_time_us());
        // An empty database leaves nothing to list, so the name keyboard opens directly. The inner
        // call has already applied the layout, which is why this one returns at once.
        open_editor(kNewNameEntry, 0);
        return;
      }
      editor.open(item, selection_mode::kGrid, crops_text("Select Crop to Add"), -1, -1);
      fill_catalogue_rows();
      break;
    case kSeedDiskList:
      editor.open(item, selection_mode::kGrid, crops_text("Select Seeds per Meter Revolution"), -1, -1);
      fill_seed_disk_rows();
      break;
    case kSeedsEntry:
      editor.open(item, selection_mode::kNumberPad, crops_text("Seeds per Revolution"), -1, -1);
      std::snprintf(text, sizeof text, "%d", static_cast<int>(crop().vr_drive().seeds_per_revolution()));
      editor.set_edit_text(-1, text);
      break;
    case kPopulationEntry:
      editor.open(item, selection_mode::kNumberPad, crops_text("Default Population"), -1, -1);
      // The stored population is per acre, so it is converted for a metric entry; apply_value()
      // converts the result back.
      std::snprintf(text, sizeof text, "%.0f",
                    metric_ ? crop().default_population() * kCropsAcresPerHectare : crop().default_population());
      editor.set_edit_text(-1, text);
      break;
    case kTankList:
      editor.open(item, selection_mode::kGrid, crops_text("Select the Default Tank"), -1, -1);
      fill_tank_rows();
      break;
    case kAverageEntry:
      editor.open(item, selection_mode::kNumberPad, crops_text("Number of Seeds to Average"), -1, -1);
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(crop().averaging_window_size()));
      editor.set_edit_text(-1, text);
      break;
    case kSectionList:
      editor.open(item, selection_mode::kGrid, crops_text("Select Seeding Section"), -1, -1);
      fill_section_rows();
      break;
    default:
      // Item 0 with the closed mode is the browse view. Items without a case end here as well.
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Comes after the editor has been opened, because the layout depends on the item now active.
  apply_layout();
}

// Needs the exact name "Soybeans" and the feature's configured bit in the live system data. It is
// called after a successful activation, never before.
void ConfigCropsTabScreen::soybean_reminder(const std::string& name) const {
  if (!data() || name != "Soybeans") return;
  const auto& info = data()->live().system_info;
  if ((info.feature_status[kFeatureVellox] & kFeatureConfigured) == 0) return;
  crops_popup("Remember to install soybean deflectors when planting soybeans with Vellox.", -1, false);
}

// Dropping the unlock as well means the mode has to be unlocked again before Down can switch it.
void ConfigCropsTabScreen::clear_multi_section() {
  multi_section_ = false;
  multi_unlocked_ = false;
}

// Returns 0 on failure too, so the screen goes to the browse view either way and the message
// travels in result.
int ConfigCropsTabScreen::make_active(uint32_t type, const std::string& name, EditResult* result) {
  if (!veltrin::config::set_active_crop(crops_change_set(), type, name).ok) {
    *result = crops_failure(crops_text(
        "An error occurred while making this crop active. Deleting and re-adding this crop may resolve the issue"));
    return 0;
  }
  soybean_reminder(name);
  return 0;
}

int ConfigCropsTabScreen::add_catalogue_crop(int position, EditResult* result) {
  const auto record = veltrin::config::hybrid_database_crop(static_cast<uint32_t>(position));
  clear_multi_section();
  if (!record) return 0;
  const std::string catalogue_name(record->name);
  // The translated name is what gets stored and looked up, so the crop type is derived from it and
  // not from the database's own name.
  const std::string name = TextSpec{0, catalogue_name.c_str(), nullptr}.translated();
  int32_t type = RyzelCrop::TYPE_OTHER;
  if (!veltrin::config::crop_type_from_name(name, &type)) type = RyzelCrop::TYPE_OTHER;
  // Tried first in case the planter already has this crop. A refusal is taken to mean that it does
  // not, and the crop is then added and activated below.
  ValidationResult verdict = veltrin::config::set_active_crop(crops_change_set(), static_cast<uint32_t>(type), name);
  if (!verdict.ok) {
    // The new crop is made active on the change set that adds it, which
    // alone sees it before the commit.
    const ChangeSet<CTPlanterConfig> handle = crops_change_set();
    verdict = veltrin::config::add_crop(handle, record->id, static_cast<RyzelCrop_Type>(type), name, metric_);
    if (verdict.ok) verdict = veltrin::config::set_active_crop(handle, static_cast<uint32_t>(type), name);
  }
  if (!verdict.ok) *result = crops_failure(verdict.message);
  return 0;
}

int ConfigCropsTabScreen::add_custom_crop(const char* text, EditResult* result) {
  const std::string name = text != nullptr ? text : "";
  if (name.empty()) {
    *result = crops_failure(crops_text("Please enter a unique crop name."));
    return 0;
  }
  int32_t type = RyzelCrop::TYPE_OTHER;
  // A name that matches no known crop type is stored as TYPE_OTHER; the type is set again here in
  // case the lookup changed it.
  if (!veltrin::config::crop_type_from_name(name, &type)) type = RyzelCrop::TYPE_OTHER;
  const auto crop_type = static_cast<RyzelCrop_Type>(type);
  // One change set: the later edits see the new crop only on it.
  const ChangeSet<CTPlanterConfig> handle = crops_change_set();
  if (!veltrin::config::add_crop(handle, -1, crop_type, name, metric_).ok) {
    *result = crops_failure(crops_text("An error occurred while adding the crop. Please enter a unique crop name."));
    return 0;
  }
  // Done only once the crop has been added, so a refused name leaves the section mode as it was.
  clear_multi_section();
  if (electric_drives_ || ksort_drive_) {
    // The starting numbers are those of the electric soybean and corn disks in kSeedDisks, 80 and
    // 27. Other types keep what add_crop() gave them. The result is ignored on purpose, so a
    // refusal here does not stop the crop from being activated.
    const bool beans = crop_type == RyzelCrop::TYPE_BEANS;
    const bool corn = crop_type == RyzelCrop::TYPE_CORN || crop_type == RyzelCrop::TYPE_SEED_CORN ||
                      crop_type == RyzelCrop::TYPE_SWEET_CORN;
    if (beans || corn) (void)veltrin::config::set_crop_seeds_per_revolution(handle, crop_type, name, beans ? 80u : 27u);
  }
  if (!veltrin::config::set_active_crop(handle, static_cast<uint32_t>(type), name).ok) {
    *result = crops_failure(crops_text(
        "An error occurred while making this crop active. Deleting and re-adding this crop may resolve the issue"));
    return 0;
  }
  soybean_reminder(name);
  return 0;
}

int ConfigCropsTabScreen::rename_crop(const char* text, EditResult* result) {
  std::string name = text != nullptr ? text : "";
  const auto first = name.find_first_not_of(" \t\r\n");
  const auto last = name.find_last_not_of(" \t\r\n");
  // Strips blanks at both ends, so "  Oats " becomes "Oats". For an entry of blanks alone both
  // searches return npos, which must not enter the length calculation; the name becomes empty and
  // is refused below.
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  if (name.empty()) {
    *result = crops_failure(crops_text("Please enter a unique crop name."));
    return 0;
  }
  // The crop is looked up by its type and present name, so the old name has to be passed along
  // with the new one.
  const PlanterConfig_Crop& active = crop();
  if (!veltrin::config::set_crop_ryzel(crops_change_set(), active.ryzel().type(), active.ryzel().name(), name).ok) {
    *result =
        crops_failure(crops_text("An error occurred while changing the crop name. Please enter a unique crop name."));
  }
  return 0;
}

ValidationResult ConfigCropsTabScreen::write_seeds_per_disk(uint32_t value, bool every_section) {
  // A copy, so the type and name used as the key stay the same throughout the writes below.
  const PlanterConfig_Crop active = crop();
  ValidationResult verdict = veltrin::config::set_crop_seeds_per_revolution(crops_change_set(), active.ryzel().type(),
                                                                            active.ryzel().name(), value);
  // For a crop that is not active only its own record changes. The drive sections belong to the
  // crop being planted and are left alone.
  if (!verdict.ok || !active.active()) return verdict;
  // Section mode narrows the range to the chosen section. With section 2 chosen, a 27-seed disk
  // goes to the crop's record and to section 2 only; in single mode sections 0 to 5 are covered.
  const int first = multi_section_ ? selected_section_ : 0;
  const int last = multi_section_ ? selected_section_ : kCropsSections - 1;
  for (int section = first; section <= last; ++section) {
    // Choosing a listed disk passes true and writes the sections regardless of state. A typed
    // number passes false and reaches only those that are seeding.
    if (!every_section && !veltrin::config::is_seeding_drive(data()->config().config, section)) continue;
    verdict = veltrin::config::set_variable_rate_drive_section_seeds_per_revolution(
        crops_change_set(), static_cast<unsigned>(section), value);
    // Keeps the number that fill_section_rows() prints beside the section in step with what was
    // just written.
    if (verdict.ok) section_seeds_[static_cast<std::size_t>(section)] = static_cast<int32_t>(value);
  }
  return verdict;
}

// Writes the population for the default tank and zero for the other, first in the crop and then,
// if it is active, in each seeding section. With default_tank_ at 1 and 34000 entered, tank 0 gets
// 0 and tank 1 gets 34000. The first refusal ends the sequence, and the writes before it are not
// undone here.
ValidationResult ConfigCropsTabScreen::write_default_population(double population) {
  const PlanterConfig_Crop active = crop();
  const RyzelCrop_Type type = active.ryzel().type();
  const std::string& name = active.ryzel().name();
  for (unsigned tank = 0; tank < 2; ++tank) {
    const ValidationResult verdict = veltrin::config::set_crop_vr_drive_default_population(
        crops_change_set(), type, name, tank, tank == default_tank_ ? population : 0.0);
    if (!verdict.ok) return verdict;
  }
  if (active.active()) {
    for (int section = 0; section < kCropsSections; ++section) {
      if (!veltrin::config::is_seeding_drive(data()->config().config, section)) continue;
      for (int tank = 0; tank < 2; ++tank) {
        const ValidationResult verdict = veltrin::config::set_variable_rate_drive_section_tank_default_population(
            crops_change_set(), static_cast<unsigned>(section), tank,
            static_cast<uint32_t>(tank) == default_tank_ ? population : 0.0);
        if (!verdict.ok) return verdict;
      }
    }
  }
  // The crop's tank and overall population come last, after both per-tank values have been
  // accepted.
  const ValidationResult verdict =
      veltrin::config::set_crop_default_tank(crops_change_set(), type, name, default_tank_);
  if (!verdict.ok) return verdict;
  return veltrin::config::set_crop_default_population(crops_change_set(), type, name, population);
}

// Runs one step after another and returns the first refusal, whose sentence on_popup_answer()
// shows; earlier steps are not undone here. Seeds per disk, default population and the averaging
// count are not written by any step of this method.
ValidationResult ConfigCropsTabScreen::restore_defaults() {
  const PlanterConfig_Crop active = crop();
  const RyzelCrop_Type type = active.ryzel().type();
  const std::string& name = active.ryzel().name();
  ValidationResult verdict = veltrin::config::restore_crop_alert_defaults(crops_change_set(), type, name, metric_);
  if (!verdict.ok) return verdict;
  verdict = veltrin::config::set_crop_planter_active_rows_option(crops_change_set(), type, name,
                                                                 PlanterConfig::ACTIVE_ROWS_ALL);
  if (!verdict.ok) return verdict;
  verdict =
      veltrin::config::set_crop_display_population_adjustment(crops_change_set(), type, name, kCropsDefaultAdjustment);
  if (!verdict.ok) return verdict;
  // Planter-wide settings and the running adjustment follow the active crop, so restoring another
  // crop must not touch them.
  if (active.active()) {
    verdict = veltrin::config::set_planter_active_rows_option(crops_change_set(), PlanterConfig::ACTIVE_ROWS_ALL);
    if (!verdict.ok) return verdict;
    ThreadComm::set_population_adjustment(static_cast<int32_t>(kCropsDefaultAdjustment), true);
    const auto& serials = veltrin::config::active_serial_drives(config());
    for (int i = 0; i < serials.size(); ++i) {
      // Serial drives that are not enabled keep their values.
      if (serials.Get(i).state() != veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED) {
        continue;
      }
      verdict = veltrin::config::set_variable_rate_serial_drive_incremental_change(
          crops_change_set(), static_cast<unsigned>(i), kCropsSerialIncrement);
      if (!verdict.ok) return verdict;
      verdict = veltrin::config::set_variable_rate_serial_drive_base_population(
          crops_change_set(), static_cast<unsigned>(i), kCropsSerialBase);
      if (!verdict.ok) return verdict;
    }
  }
  // The crop's own record takes the same base and increment whether or not it is active.
  verdict = veltrin::config::set_crop_serial_drive_base_population(crops_change_set(), type, name, kCropsSerialBase);
  if (!verdict.ok) return verdict;
  return veltrin::config::set_crop_serial_drive_incremental_change(crops_change_set(), type, name,
                                                                   kCropsSerialIncrement);
}

// The return value is the item to show next: 0 for the browse view, the same item to keep the list
// open, or another item to continue there. The event and row text are not used, and the button
// index matters only for item 0.
int ConfigCropsTabScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                       EditResult* result) {
  SelectionWindow& editor = selection_window();
  // The row's stored value, not its position, identifies the choice, because several lists skip
  // entries. No row gives -1, which the cases below turn away by testing row first where -1 has a
  // meaning of its own.
  const int value = row >= 0 ? editor.item_value(row) : -1;
  switch (item) {
    case 0:
      // In section mode the section has to be chosen before its disk.
      if (button_index == kSeedsButton) return multi_section_ ? kSectionList : kSeedDiskList;
      if (button_index == kLiquidButton) {
        if (veltrin::config::fertility_has_srm_liquid(config().fertility())) {
          show_window(kCropsKdoseAlertsWindow, 0, 0, 1, -1);
        } else if (config().fertility().fertility_system() ==
                   veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_LINTREL_LIQUID) {
          show_window(kCropsLintrelAlertsWindow, -1, -1, 1, -1);
        }
      }
      return 0;
    case kMakeActiveList: {
      if (row < 0) return item;
      const auto& crops = config().crop();
      // Tested ahead of the range check, which would otherwise turn this value away as one past
      // the last crop.
      if (value == crops.size()) return kCatalogueList;
      if (value < 0 || value >= crops.size()) return item;
      // Copied because crops refers into the configuration that make_active() changes.
      const PlanterConfig_Crop chosen = crops.Get(value);
      make_active(chosen.ryzel().type(), chosen.ryzel().name(), result);
      clear_multi_section();
      return 0;
    }
    case kDeleteList: {
      const auto& crops = config().crop();
      if (row < 0 || value < 0 || value >= crops.size()) return item;
      // The whole crop is kept, not its index, so the popup answer still names the right one if
      // the list has changed by then. Returning the item leaves the list open behind the question.
      crop_to_delete_ = crops.Get(value);
      crops_popup(fendrix_ ? "Warning: This will disable the active Fendrix. Are you sure that you want to delete the "
                             "selected crop?"
                           : "Are you sure that you want to delete the selected crop?",
                  kDeleteQuestion, true);
      return item;
    }
    case kCatalogueList:
      if (row < 0) return item;
      if (value < 0) return kNewNameEntry;
      return add_catalogue_crop(value, result);
    case kSeedDiskList: {
      if (row < 0) return item;
      if (value == kCropsCustomSeedRow) return kSeedsEntry;
      if (value < 0 || value >= static_cast<int>(std::size(kSeedDisks))) return item;
      const ValidationResult verdict = write_seeds_per_disk(static_cast<uint32_t>(kSeedDisks[value].seeds), true);
      if (!verdict.ok) {
        *result = crops_failure(verdict.message);
        return item;
      }
      // Section mode goes back to the section list so the next section can be set.
      return multi_section_ ? kSectionList : 0;
    }
    case kTankList: {
      if (row < 0) return item;
      const uint32_t tank = static_cast<uint32_t>(1 - value);
      // Nothing is written when both the tank and the population are what the crop already has.
      // The population is the one parked by apply_value() before this list opened.
      if (tank != default_tank_ || pending_population_ != crop().default_population()) {
        // Set before the writes, since write_default_population() reads this member and not an
        // argument. The crop's tank is stored first for the same reason: refresh_flags() reloads
        // the member from the crop.
        default_tank_ = tank;
        const PlanterConfig_Crop active = crop();
        (void)veltrin::config::set_crop_default_tank(crops_change_set(), active.ryzel().type(), active.ryzel().name(),
                                                     tank);
        const ValidationResult verdict = write_default_population(pending_population_);
        if (!verdict.ok) *result = crops_failure(verdict.message);
      }
      return 0;
    }
    case kSectionList:
      if (row < 0 || value < 0 || value >= kCropsSections) return item;
      // Remembered for the disk list that opens next and for write_seeds_per_disk().
      selected_section_ = value;
      return kSeedDiskList;
    default:
      return item;
  }
}

int ConfigCropsTabScreen::apply_value(int item, const char* text, int int_value, double double_value,
                                      EditResult* result) {
  switch (item) {
    case kNewNameEntry:
      return add_custom_crop(selection_window().edit_text().c_str(), result);
    case kRenameEntry:
      return rename_crop(text, result);
    case kSeedsEntry: {
      // A negative entry becomes 0; cast directly, -1 would turn into 4294967295.
      const ValidationResult verdict = write_seeds_per_disk(static_cast<uint32_t>(std::max(int_value, 0)), false);
      if (!verdict.ok) *result = crops_failure(verdict.message);
      // Returns to the section list only when the chosen section could take the number: the crop
      // is active and the section is seeding. Otherwise the edit ends in the browse view.
      if (multi_section_ && verdict.ok && crop().active() &&
          veltrin::config::is_seeding_drive(data()->config().config, selected_section_)) {
        return kSectionList;
      }
      return 0;
    }
    case kPopulationEntry: {
      // Converted to the stored unit at once, so 80000 per hectare is held as about 32374.85 per
      // acre. It is parked in a member because two-tank mode asks for the tank before anything is
      // written.
      pending_population_ = metric_ ? double_value * kCropsHectaresPerAcre : double_value;
      if (two_tank_mode()) return kTankList;
      // Without two tanks the population belongs to tank 0, whatever tank was stored before.
      default_tank_ = 0;
      const PlanterConfig_Crop active = crop();
      (void)veltrin::config::set_crop_default_tank(crops_change_set(), active.ryzel().type(), active.ryzel().name(), 0);
      const ValidationResult verdict = write_default_population(pending_population_);
      if (!verdict.ok) {
        *result = crops_failure(verdict.message);
        return item;
      }
      return 0;
    }
    case kTankList: {
      // Enter on the tank list counts as touching the selected row. The null event and text are
      // harmless to apply_choice(), which does not use them.
      const int row = selection_window().selected_row();
      return apply_choice(nullptr, item, row, nullptr, -1, result);
    }
    case kAverageEntry: {
      // Negative entries become 0. The number is kept in a member because a running firmware
      // update puts a question first, and the write then waits for on_popup_answer().
      pending_average_ = int_value < 0 ? 0u : static_cast<uint32_t>(int_value);
      if (data() && is_updating(data()->live().system_info)) {
        crops_popup(
            "A firmware update is in progress.  Would you like to abort the update and proceed with the "
            "configuration change?",
            kFirmwareQuestion, true);
        return 0;
      }
      const PlanterConfig_Crop active = crop();
      const ValidationResult verdict = veltrin::config::set_crop_averaging_window_size(
          crops_change_set(), active.ryzel().type(), active.ryzel().name(), pending_average_);
      if (!verdict.ok) *result = crops_failure(verdict.message);
      return 0;
    }
    default:
      return 0;
  }
}

// Edits completed from a popup have no return value to steer the screen, so the way on is chosen
// here: the wizard's next step if the wizard no longer matches this window, else the previous
// window if the caller asked for that, else the browse view.
void ConfigCropsTabScreen::finish_edit() {
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
  } else if (return_after_edit() == 1) {
    show_previous_window(1);
  } else {
    select_item(0, -1, 1);
  }
}

void ConfigCropsTabScreen::on_popup_answer(int tag, int answer) {
  // Handled ahead of the test for Yes, because here a different answer also has work to do.
  if (tag == kNoSectionQuestion) {
    if (answer == 1) {
      show_window(kCropsDriveMotorWindow, -1, -1, 1, -1);
      return;
    }
    multi_section_ = false;
    // Selected only if it is not open already.
    if (selection_window().active_item() != kSeedDiskList) select_item(kSeedDiskList, -1, 1);
    update_enter_label();
    return;
  }
  // For the other questions, anything but Yes leaves the configuration as it is.
  if (answer != 1) return;
  const PlanterConfig_Crop active = crop();
  if (tag == kFirmwareQuestion) {
    const ValidationResult verdict = veltrin::config::set_crop_averaging_window_size(
        crops_change_set(), active.ryzel().type(), active.ryzel().name(), pending_average_);
    if (!verdict.ok) {
      crops_popup(verdict.message.c_str(), -1, false);
      return;
    }
    finish_edit();
  } else if (tag == kDeleteQuestion) {
    // Worked out before the removal, since afterwards another crop may be the active one. Type and
    // name must both match. Shared ownership lets the change set hold on to the flag independently
    // of this call.
    const auto active_deleted = std::make_shared<const bool>(crop_to_delete_.ryzel().type() == active.ryzel().type() &&
                                                             crop_to_delete_.ryzel().name() == active.ryzel().name());
    const ValidationResult verdict = veltrin::config::remove_crop(
        hybrid_change_set(active_deleted), crop_to_delete_.ryzel().type(), crop_to_delete_.ryzel().name(), metric_);
    if (!verdict.ok) {
      crops_popup("An error occurred while deleting this crop.", -1, false);
      return;
    }
    finish_edit();
  } else if (tag == kRestoreQuestion) {
    // Asked from the browse view, so there is no editor to leave and finish_edit() is not called.
    const ValidationResult verdict = restore_defaults();
    if (!verdict.ok) crops_step_failure("Error restoring crop defaults.", verdict.message);
  }
}

void ConfigCropsTabScreen::multi_section_switch() {
  // The press that reaches the count unlocks the mode and switches it at once. After that a single
  // press is enough, until clear_multi_section() locks it again.
  if (down_release_count() >= kServiceChainDownReleases) multi_unlocked_ = true;
  if (!multi_unlocked_) return;
  multi_section_ = !multi_section_;
  select_item(multi_section_ ? kSectionList : kSeedDiskList, -1, 1);
  // Refreshes the seeds value and the mode box, both of which depend on the flag just changed.
  update(gui_data(), 1);
}

void ConfigCropsTabScreen::browse_enter() {
  // Read once, before either test. Reading it again after the first selection would find the crop
  // list open and go straight on to the delete list.
  const int item = selection_window().active_item();
  if (item == 0) select_item(kMakeActiveList, -1, 0);
  if (item == kMakeActiveList) select_item(kDeleteList, -1, 0);
}

void ConfigCropsTabScreen::browse_up() {
  const int item = selection_window().active_item();
  if (item == 0 && crops_is_custom(crop())) select_item(kRenameEntry, -1, 0);
  if (item == kPopulationEntry) {
    const auto& sections = veltrin::config::active_drive_sections(config());
    // Each section is switched from its own setting, so sections that disagree still disagree
    // afterwards. The caption set in apply_layout() follows the first one.
    for (int i = 0; i < sections.size() && i < kCropsSections; ++i) {
      (void)veltrin::config::set_variable_rate_drive_section_use_current_population(
          crops_change_set(), static_cast<unsigned>(i), !sections.Get(i).use_current_population());
    }
  }
}

void ConfigCropsTabScreen::browse_down() {
  const int item = selection_window().active_item();
  if (item == 0) {
    // Only asks. The restoring itself happens in on_popup_answer() once Yes has come back.
    crops_popup(
        "This will restore selected values on this screen and associated screens to default values. Are you "
        "sure?",
        kRestoreQuestion, true);
  } else if (item == kSeedDiskList || item == kSectionList) {
    multi_section_switch();
  }
}

int ConfigCropsTabScreen::scroll(int, int) { return 0; }

// From the item the window was opened on, which is 0 for a plain visit, this leaves the window.
// The delete list, name entry and catalogue return to the crop list they were reached from, and
// the remaining editors return to the browse view.
void ConfigCropsTabScreen::back() {
  const int item = selection_window().active_item();
  if (item == requested_item_) {
    show_previous_window(1);
  } else if (item == kDeleteList || item == kNewNameEntry || item == kCatalogueList) {
    select_item(kMakeActiveList, -1, 1);
  } else {
    select_item(0, -1, 1);
  }
}

void ConfigCropsTabScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  const SelectionWindow& editor = selection_window();
  if (!editor.is_open() || editor.active_item() == 0) {
    draw_tab_bar(cr);
    // The browse panel starts at 97 to leave room for the tab bar, while an open editor takes that
    // room and starts at 51. Both end at 479, so a change to either top needs its height changed
    // as well.
    draw_button(cr, Rect{1, 97, 538, 382}, kCropsTabStyle, 0);
  } else {
    draw_button(cr, Rect{1, 51, 538, 428}, kCropsTabStyle, 0);
    if (selection_window().draw(cr)) update_enter_label();
  }
  // Painted after the panel and the editor, either of which would otherwise cover them. The text
  // boxes come last and so lie on top.
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

}  // namespace Gui
