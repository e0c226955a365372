/*
 * Fills a grid of test cells from the planter configuration, the live system info and the stored
 * test times, and sends a press on to the matching test window. The constructor binds a fixed
 * descriptor table to the cells, show_screen subscribes to data changes, and update then rewrites
 * labels, colours and enabled state. On the way update stores what equipment it found in member
 * flags, and apply_choice picks windows from those flags without reading the configuration again.
 * Visibility rules and press rules therefore have to change together.
 */
#include "gui/planter_setup/calibrations/config_health_checks_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "config/drives/two_tank_drive.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/change_classes.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Fertility_Product;
using ChecksScreen = ConfigHealthChecksScreen;

constexpr uint32_t kHealthChecksMask = 0x10410;
constexpr int kChecksCellStyle = 10;
constexpr int kChecksBackgroundStyle = 10;
constexpr Rect kChecksContentBelowTabs{1, 97, 538, 382};
constexpr RgbColor kChecksWhite{1, 1, 1};
constexpr RgbColor kChecksGrey{0.5, 0.5, 0.5};
constexpr int kChecksSyslogEvent = 204;
constexpr int kKrotorTestWindow = 139;
constexpr int kLintrelTestWindow = 121;
constexpr int kKalvornTestWindow = 119;
constexpr int kNimbrelSetupWindow = 20;
constexpr int kNimbrelSetupItem = 14;
constexpr int kGpsOffsetWindow = 112;
constexpr int kGyroTestWindow = 153;
constexpr int kKDoseChecksWindow = 144;
constexpr int kKDoseCells = 2;

struct ChecksCellRow {
  const char* label;
  int window;
};

// Indexed by cell number, so the order matters. Cells 1 to 3 name their window here and have no
// case in apply_choice; the other pressable cells carry -1 and are resolved there, because they
// need a condition or an extra argument. Blank labels are written by update, while the note in the
// last row keeps the text given here.
const ChecksCellRow kChecksCellRows[ChecksScreen::kCells] = {
    {"", -1},
    {"", 142},
    {"kRotor Insecticide\nCheck", 154},
    {"", 150},
    {"", -1},
    {"GPS Offset\nCheck", -1},
    {"Gyro/Accel\nCheck", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"", -1},
    {"Yellow text means test not yet run this season", -1},
};

// Four cells to a row at a pitch of 135 by 96, each two units smaller to leave a gap. Index 6 is
// column 2 of row 1, so it lands at x = 270, y = 46 + 96 = 142. The note cell takes the whole
// fourth row: y = 46 + 96 * 3 = 334, and its width of 538 is four pitches less the last gap.
SettingButtonDescriptor checks_cell(int32_t index) {
  const Rect rect = index == ChecksScreen::kNoteCell ? Rect{0, 334, 538, 94}
                                                     : Rect{135 * (index % 4), 46 + 96 * (index / 4), 133, 94};
  const ChecksCellRow& row = kChecksCellRows[index];
  return {
      index, kChecksCellStyle, rect, TextSpec{0, row.label, nullptr}, TextArg(), kLabelOnlyLayout, {}, row.window, -1,
      -1,    nullptr,          0};
}

// Each entry must sit at the position equal to its index, because apply_choice and the cell
// constants use the same numbering as cells_.
const std::array<SettingButtonDescriptor, ChecksScreen::kCells> kChecksCells = {{
    checks_cell(0),
    checks_cell(1),
    checks_cell(2),
    checks_cell(3),
    checks_cell(4),
    checks_cell(5),
    checks_cell(6),
    checks_cell(7),
    checks_cell(8),
    checks_cell(9),
    checks_cell(10),
    checks_cell(11),
    checks_cell(12),
}};

// For a cell that stands for several tests, the one run longest ago decides the colour. A stamp
// missing from the configuration reads as 0 and so wins over any real time. The list must not be
// empty, since std::min has no result for it.
int64_t oldest(std::initializer_list<uint32_t> stamps) { return std::min(stamps); }

}  // namespace

ConfigHealthChecksScreen::ConfigHealthChecksScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kChecksCells.data(), cells_.data(), kCells);
}

ConfigHealthChecksScreen::~ConfigHealthChecksScreen() {
  // The subscription holds a pointer to this screen, so it has to end before the object does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigHealthChecksScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  // Comes after show_with_params because the cells take their widget from drawing_area().
  for (SettingButton& cell : cells_) cell.set_widget(drawing_area());
  set_title(TextSpec{0, "Health Checks", nullptr});
  set_tab_bar(1, 1);
  syslog_request_filter(0, 0, 0);
  syslog_request_event(kChecksSyslogEvent);
  // The flag is never cleared, so the page is requested on the first showing only, while the
  // filter and the event are requested again each time.
  if (!syslog_page_requested_) {
    syslog_request_page(0, 1);
    syslog_page_requested_ = true;
  }
  if (data) data->register_subscriber(this, window_id(), kHealthChecksMask, 0, 0, 0);
  // Fills the cells at once instead of leaving them blank until the first subscribed change
  // arrives.
  update(data, 1);
}

void ConfigHealthChecksScreen::show_cell(int i, bool shown, TextArg label, int64_t timestamp_s) {
  if (!shown) {
    hide_cell(i);
    return;
  }
  SettingButton& c = cells_[static_cast<std::size_t>(i)];
  c.label_box().set_text(drawing_area(), label);
  // The clock counts microseconds and the stamps count seconds, so the time is divided down before
  // the two are compared.
  const RgbColor colour = health_check_label_colour(get_current_time_us() / kMicrosecondsPerSecond, timestamp_s);
  c.label_box().set_colors(c.label_box().bg(), colour);
  // A cell that is already enabled skips this redraw, so the periodic updates don't repaint its
  // whole rectangle each time.
  if (!c.is_valid()) {
    c.set_valid();
    queue_redraw(c.rect());
  }
}

void ConfigHealthChecksScreen::hide_cell(int i) {
  SettingButton& c = cells_[static_cast<std::size_t>(i)];
  c.label_box().set_text(drawing_area(), TextArg(""));
  c.value_box().set_text(drawing_area(), TextArg(""));
  c.label_box().set_colors(c.label_box().bg(), kChecksWhite);
  if (c.is_valid()) {
    c.set_invalid();
    queue_redraw(c.rect());
  }
}

// Without data nothing changes: the cells and the equipment flags keep their last state.
void ConfigHealthChecksScreen::update(GuiData data, int first) {
  if (!data) return;
  const PlanterConfig& config = data->config().config.config();
  const auto down_force = config.down_force().down_force_system();
  has_kalvorn_ = down_force == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  has_nimbrel_ = down_force == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS;
  electric_drive_ = ThreadComm::has_electric_drives(config);
  hydraulic_drive_ = drive_system_is_hydraulic(config);
  const bool ksort_label = veltrin::config::is_kprism_or_wprism_drive(config);
  const bool insecticide =
      config.insecticide().insecticide_system() == veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  const bool vellox = feature_in_use(data->live().system_info, kFeatureVellox);
  // Holds the steering type itself, not a yes or no, and is compared with the articulated value
  // here and in apply_choice.
  articulated_ = config.tractor().steering_type();
  const auto& stamps = config.healthcheck_timestamps();

  const char* drives_label = hydraulic_drive_ ? "Lintrel\nHealth Checks"
                             : ksort_label    ? "kPrism Select\nHealth Checks"
                                              : "kRotor\nHealth Checks";
  // An electric drive has two tests behind one cell. With stamps of 1,750,000,000 and
  // 1,690,000,000 the colour follows the second, so repeating just one test does not refresh the
  // cell.
  show_cell(kDrivesCell, electric_drive_ || hydraulic_drive_, TextSpec{0, drives_label, nullptr},
            electric_drive_ ? oldest({stamps.krotor(), stamps.krotor_noload()}) : stamps.lintrel());
  show_cell(kVelloxCell, vellox, TextSpec{0, "Vellox\nHealth Checks", nullptr}, stamps.vellox());
  show_cell(kInsecticideCell, insecticide, TextSpec{0, "kRotor Insecticide\nHealth Checks", nullptr},
            stamps.krotor_insecticide());
  show_cell(kSystemCell, has_kalvorn_ || electric_drive_, TextSpec{0, "System\nWide Checks", nullptr}, stamps.system());
  show_cell(kDownForceCell, has_kalvorn_ || has_nimbrel_,
            TextSpec{0, has_kalvorn_ ? "Kalvorn\nHealth Checks" : "Nimbrel\nHealth Checks", nullptr},
            has_kalvorn_ ? oldest({stamps.kalvorn(), stamps.kalvorn_advanced(), stamps.kalvorn_applied_force(),
                                   stamps.kalvorn_airpurge()})
                         : stamps.nimbrel());
  show_cell(kGpsCell, true, TextSpec{0, "GPS Offset\nCheck", nullptr}, stamps.gps());
  // Has to follow show_cell, which sets the colour from the stamp on every pass and would undo the
  // grey. The cell stays enabled, so a press still reaches apply_choice and gets an explanation.
  if (articulated_ == veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED) {
    TextBox& label = cells_[kGpsCell].label_box();
    label.set_colors(label.bg(), kChecksGrey);
  }
  show_cell(kGyroCell, (has_kalvorn_ || electric_drive_) && gyro_unlocked_, TextSpec{0, "Gyro/Accel\nChecks", nullptr},
            stamps.gyro());
  show_kdose_cells(config);
  // Other updates rely on the redraws of the individual cells; only a first or forced one repaints
  // the whole area.
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Product i goes to cell kFirstKDoseCell + i, and apply_choice subtracts the same base to get the
// product back. An unsuitable product leaves its cell empty instead of moving the next one up: if
// only the second product qualifies, cell 8 is hidden and cell 9 is shown.
void ConfigHealthChecksScreen::show_kdose_cells(const PlanterConfig& config) {
  const bool kdose = veltrin::config::fertility_has_srm_liquid(config.fertility());
  const auto& products = config.fertility().product();
  for (int i = 0; i < kKDoseCells; ++i) {
    const int cell = kFirstKDoseCell + i;
    // The size test must come before the products[i] reads, as the configuration may hold fewer
    // products than there are cells.
    const bool shown = kdose && i < products.size() &&
                       (products[i].control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE ||
                        products[i].control_style() == PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD) &&
                       fertility_product_is_active(config, i);
    if (!shown) {
      hide_cell(cell);
      continue;
    }
    // An unnamed product is numbered from 1, so index 0 becomes "Product 1".
    const std::string name = products[i].blend_name().empty()
                                 ? format_with_number(TextSpec{0, "Product %d", nullptr}, i + 1)
                                 : products[i].blend_name();
    const std::string label =
        std::string(TextArg(veltrin::config::product_control_style_names.name(products[i].control_style())).text()) +
        "\n" + name + translate("\nHealth Checks");
    // Both products share one stamp, so their cells change colour together.
    show_cell(cell, true, TextArg(label.c_str()), config.healthcheck_timestamps().kdose());
  }
  hide_cell(10);
  hide_cell(11);
}

void ConfigHealthChecksScreen::draw(cairo_t* cr) {
  draw_tab_bar(cr);
  // The panel goes down before the cells, which it would otherwise cover.
  draw_button(cr, kChecksContentBelowTabs, kChecksBackgroundStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

void ConfigHealthChecksScreen::update_enter_label() { update_nav_buttons(); }

void ConfigHealthChecksScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// Acts on the button, not the item, and relies on the flags left by the last update. The item is
// returned unchanged, as nothing is edited here.
int ConfigHealthChecksScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  switch (button_index) {
    case kDrivesCell:
      if (electric_drive_) {
        show_window(kKrotorTestWindow, -1, -1, 1, -1);
      } else if (hydraulic_drive_) {
        show_window(kLintrelTestWindow, -1, -1, 1, -1);
      }
      break;
    case kDownForceCell:
      if (has_kalvorn_) {
        show_window(kKalvornTestWindow, -1, -1, 1, -1);
      } else if (has_nimbrel_) {
        // Nimbrel has no test window of its own here; the press opens its setup window at a
        // particular item.
        show_window(kNimbrelSetupWindow, -1, kNimbrelSetupItem, 1, -1);
      }
      break;
    case kGpsCell:
      if (articulated_ == veltrin::config::PlanterConfig_Tractor::STEERING_TYPE_ARTICULATED) {
        Popup popup;
        popup.set_text(TextSpec{0, "GPS Offset Check is not avaiable for articulated tractors.", nullptr});
        popup.post();
      } else {
        show_window(kGpsOffsetWindow, 0, -1, 1, -1);
      }
      break;
    case kGyroCell:
      // Repeats the condition that shows the cell, so a press on the hidden cell does nothing.
      if ((has_kalvorn_ || electric_drive_) && gyro_unlocked_) show_window(kGyroTestWindow, -1, -1, 1, -1);
      break;
    case kFirstKDoseCell:
    case kFirstKDoseCell + 1:
      show_window(kKDoseChecksWindow, button_index - kFirstKDoseCell, -1, 1, -1);
      break;
    default:
      break;
  }
  return item;
}

int ConfigHealthChecksScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigHealthChecksScreen::browse_enter() { back(); }

void ConfigHealthChecksScreen::browse_down() {
  if (gyro_unlocked_ || down_release_count() < kServiceChainDownReleases) return;
  // Must be set before update, which reads it to decide whether the gyro cell is shown. It stays
  // set even if there is no data to update from yet.
  gyro_unlocked_ = true;
  update(data(), 1);
}

int ConfigHealthChecksScreen::scroll(int, int) { return 0; }

}  // namespace Gui
