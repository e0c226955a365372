/*
 * Decides which Lintrel checks the current configuration permits, and turns a tile press into a
 * check window, a results window or a popup. hub_refresh caches the availability flags and the
 * stored results, and open_health_check later answers presses from that cache, so a press is
 * judged on the data last used to paint the tiles. mode_ steers the painting, the Down button and
 * the meaning of a press; open_editor is where it changes while the screen is up. The three free
 * functions hold the rules and keep no state of their own.
 */
#include "gui/lintrel/health_checks/lintrel_test_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_checks/lintrel_test_hub_tables.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

using LintrelHubConfig = veltrin::config::PlanterConfig;

// Upper bound on the drive sections scanned; an enabled section at index 6 or beyond does not
// count as a configured drive.
constexpr int kLintrelHubDriveSections = 6;
// Compared with the live system_mode, whereas the choice of drive list below follows the
// configured config_mode.
constexpr int kLintrelHubSidedressMode = 2;
constexpr int kLintrelHubTextColour = 1;
// Configuration changes and system status updates.
constexpr uint32_t kLintrelHubMask0 = 0x00040400;
// The stored health-check results.
constexpr uint32_t kLintrelHubResultsMask2 = 0x2000;
constexpr RgbColor kLintrelHubWhite{1, 1, 1};
constexpr RgbColor kLintrelHubBlack{0, 0, 0};

// Both tables are indexed by LintrelHubTile and must keep its order: tile 2 starts window 129 and
// shows its results in 130. A -1 marks a tile without a results window, which open_health_check
// must catch before it reads the second table.
constexpr int kLintrelHubWindows[kLintrelHubTiles] = {123, 122, 129, 125, 127, 131};
constexpr int kLintrelHubResultWindows[kLintrelHubTiles] = {124, -1, 130, 126, 128, -1};

constexpr char kLintrelNotCompleted[] =
    "This Health Check has not been completed yet. Please return to the Lintrel Health Check page and run this before "
    "viewing the results.";

// Translates here, so callers pass the untranslated English text.
void post_lintrel_hub_popup(const char* text) {
  Popup popup;
  popup.set_text(TextArg(translate(text)));
  popup.post();
}

}  // namespace

// Gathers the facts that both rule functions work from. Flags not set explicitly keep their false
// default, so an empty drive list leaves drives_configured false.
LintrelHubAvailability lintrel_hub_availability(const GuiDataImpl& data) {
  const LintrelHubConfig& config = data.config().config.config();
  LintrelHubAvailability availability;
  // A nonzero diag_forced_systems makes the system count as present even when the system info
  // reports none.
  availability.lintrel_system = lintrel_present(data.live().system_info) || opt::diag_forced_systems != 0;
  const auto& rate = config.variable_rate();
  const auto& drives = rate.config_mode() == LintrelHubConfig::VariableRate::VR_CONFIG_SIDEDRESS
                           ? rate.sidedress_drive_section()
                           : rate.planting_drive_section();
  // One section that is not disabled is enough; the scan stops at the end of the list or after six
  // sections, whichever comes first.
  for (int i = 0; i < drives.size() && i < kLintrelHubDriveSections; ++i) {
    if (drives.Get(i).state() != LintrelHubConfig::VariableRate::DriveSection::VR_DRIVE_STATE_DISABLED) {
      availability.drives_configured = true;
    }
  }
  const auto& swath = config.swath_control();
  availability.hydraulic_drive_swath = swath.control_style() == LintrelHubConfig::SwathControl::CONTROL_HYDRAULIC_DRIVE;
  availability.sidedress_mode = data.live().system_info.system_mode == kLintrelHubSidedressMode;
  // Already false in sidedress mode, whatever the swath settings say, and therefore worked out
  // after sidedress_mode.
  availability.swath_configured = swath.control_style() != LintrelHubConfig::SwathControl::CONTROL_DISABLED &&
                                  swath.section_count() > 0 && !availability.sidedress_mode;
  return availability;
}

// For the six tiles this is true exactly when lintrel_hub_refusal returns nullptr. Change the two
// together, or a grey tile would open its check and a lit one would be refused. An unknown tile is
// inactive.
bool lintrel_hub_tile_active(const LintrelHubAvailability& a, int tile) {
  switch (tile) {
    case kLintrelWiringTile:
      return a.lintrel_system && a.drives_configured && !a.sidedress_mode;
    case kLintrelManualSwathTile:
      return a.lintrel_system && !a.hydraulic_drive_swath && a.swath_configured && !a.sidedress_mode;
    case kLintrelOrientationTile:
    case kLintrelStabilityTile:
    case kLintrelPurgeTile:
      return a.lintrel_system && a.drives_configured;
    case kLintrelVoltageTile:
      return a.lintrel_system;
    default:
      return false;
  }
}

// The first unmet condition supplies the text, so the order of the tests decides what the operator
// reads. An unknown tile also yields nullptr, so callers check the range beforehand.
const char* lintrel_hub_refusal(const LintrelHubAvailability& a, int tile) {
  switch (tile) {
    case kLintrelWiringTile:
      if (a.sidedress_mode) return "The Setup / Wiring Health Check is for planting mode only.";
      if (!a.lintrel_system)
        return "The Setup / Wiring Health Check is only available for Hydraulic Drive Motor systems.";
      if (!a.drives_configured) return "The Setup / Wiring Health Check needs the drive motor(s) to be configured.";
      return nullptr;
    case kLintrelManualSwathTile:
      // Has to come before the swath_configured test: sidedress mode forces that flag to false,
      // and the operator would be told to configure a swath control that may already be
      // configured.
      if (a.sidedress_mode) return "The Manual Swath Health Check is for planting mode only.";
      if (!a.lintrel_system)
        return "The Manual Swath Health Check is only available for Hydraulic Drive Motor systems.";
      if (a.hydraulic_drive_swath) {
        return "The Manual Swath Health Check is only available for systems without Hydraulic Drive Disconnects.";
      }
      if (!a.swath_configured) return "The Manual Swath Health Check needs the swath control to be configured.";
      return nullptr;
    case kLintrelOrientationTile:
      if (!a.lintrel_system)
        return "The LNM Orientation Health Check is only available for Hydraulic Drive Motor systems.";
      if (!a.drives_configured) return "The LNM Orientation Health Check needs the drive motor(s) to be configured.";
      return nullptr;
    case kLintrelVoltageTile:
      if (!a.lintrel_system) return "The Voltage/Current Health Check is only available on Lintrel systems.";
      return nullptr;
    case kLintrelStabilityTile:
      if (!a.lintrel_system)
        return "The Motor Stability Health Check is only available for Hydraulic Drive Motor systems.";
      if (!a.drives_configured) return "The Motor Stability Health Check needs the drive motor(s) to be configured.";
      return nullptr;
    case kLintrelPurgeTile:
      if (!a.lintrel_system) return "The Hydraulic Motor Purge is only available for Hydraulic Drive Motor systems.";
      if (!a.drives_configured) return "The Hydraulic Motor Purge needs the drive motor(s) to be configured.";
      return nullptr;
    default:
      return nullptr;
  }
}

LintrelTestScreen::LintrelTestScreen(int32_t window_id)
    : HealthCheckHubScreen(window_id,
                           {kLintrelHealthHubButtons.data(), static_cast<int>(kLintrelHealthHubButtons.size()),
                            kLintrelHubBoxes.data(), static_cast<int>(kLintrelHubBoxes.size()), -1}) {}

// mode_ is reset before the base class shows the screen, because the title, button and tile code
// here depends on it. With null data the screen is shown but not subscribed.
void LintrelTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  mode_ = kStartMode;
  HealthCheckHubScreen::show_screen(data, widget);
  opened_with_ = open_item();
  // Listens for stored results as well as configuration changes, since the tiles in results mode
  // depend on the test log.
  if (data) data->register_subscriber(this, window_id(), kLintrelHubMask0, 0, kLintrelHubResultsMask2, 0);
}

TextArg LintrelTestScreen::hub_title(const GuiDataImpl&) const { return TextSpec{0, "Lintrel Health Check", nullptr}; }

uint32_t LintrelTestScreen::change_mask() const { return kLintrelHubMask0; }

// Down carries a label in start mode and is blank in results mode, matching browse_down, which
// does nothing there. Up stays blank because browse_up has no action.
void LintrelTestScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), kLintrelHubTextColour, 0);
  set_down_button(mode_ == kStartMode ? TextArg(TextSpec{0, "Previous\nResults", nullptr}) : TextArg(),
                  kLintrelHubTextColour, 0);
}

// The item number is the mode: 1 selects results and any other value, such as -1, falls back to
// start. The closing update is needed because the tiles are coloured by different rules in the two
// modes.
void LintrelTestScreen::open_editor(int item, int) {
  mode_ = item == kResultsMode ? kResultsMode : kStartMode;
  selection_window().open(mode_, selection_mode::kClosed, nullptr, -1, -1);
  // A return through the history reopens this mode.
  if (gui_data() && gui_data()->window() == window_id()) set_window_params(-1, mode_, -1);
  if (mode_ == kStartMode) {
    set_title(TextSpec{0, "Health Check", nullptr});
  } else {
    set_title(TextSpec{0, "Previous Results", nullptr});
    // Prompts when results mode differs from the item the screen was opened with. With
    // opened_with_ at 0, a switch to mode 1 shows the popup; with opened_with_ at 1 it does not.
    if (mode_ != opened_with_) {
      post_lintrel_hub_popup("Please Select the Health Check from which to display the last results.");
    }
  }
  if (GuiData data = gui_data()) update(data, 1);
}

// Refreshes the cache first, because has_results reads results_ and the loop needs the new
// availability_. A single Lintrel timestamp serves all six tiles, so their due colouring shares
// one date.
void LintrelTestScreen::hub_refresh(const GuiDataImpl& data) {
  availability_ = lintrel_hub_availability(data);
  results_ = data.tests().lintrel_test_log;
  const uint32_t stamp = data.config().config.config().healthcheck_timestamps().lintrel();
  for (int tile = 0; tile < kLintrelHubTiles; ++tile) {
    if (mode_ == kStartMode) {
      show_tile(tile, lintrel_hub_tile_active(availability_, tile), true, stamp);
    } else {
      show_tile(tile, has_results(tile), false, stamp);
    }
  }
}

// Colours a tile's label and description boxes as a pair. Start mode hands them to show_due with
// the timestamp; results mode passes due_colour false, and the timestamp is then unused.
void LintrelTestScreen::show_tile(int tile, bool active, bool due_colour, uint32_t timestamp_s) {
  if (due_colour) {
    show_due({hub_caption_box(tile), hub_description_box(tile)}, active, timestamp_s);
    return;
  }
  for (int i : {hub_caption_box(tile), hub_description_box(tile)}) {
    TextBox& box = text_box(i);
    if (!active) {
      // The validity is switched only when it differs, while the redraw below runs in either case.
      if (box.is_valid()) box.set_invalid();
    } else {
      if (!box.is_valid()) box.set_valid();
      // Set again on each pass, since start mode may have left the due colours on the box.
      box.set_colors(kLintrelHubBlack, kLintrelHubWhite);
    }
    box.redraw(drawing_area());
  }
}

// A test_date of 0 means that no run is stored. Manual swath and purge have no case and end in the
// default, false.
bool LintrelTestScreen::has_results(int tile) const {
  switch (tile) {
    case kLintrelWiringTile:
      return results_.wiring.test_date != 0;
    case kLintrelOrientationTile:
      return results_.orientation.test_date != 0;
    case kLintrelVoltageTile:
      return results_.power.test_date != 0;
    case kLintrelStabilityTile:
      return results_.stability.test_date != 0;
    default:
      return false;
  }
}

void LintrelTestScreen::open_health_check(int button) {
  // Guards the table lookups below, which index by button without a check of their own.
  if (button < 0 || button >= kLintrelHubTiles) return;
  if (mode_ == kStartMode) {
    if (const char* refusal = lintrel_hub_refusal(availability_, button)) {
      post_lintrel_hub_popup(refusal);
      return;
    }
    show_window(kLintrelHubWindows[button], -1, -1, 1, -1);
    return;
  }
  // Manual swath and purge are handled before has_results, which is false for them: otherwise the
  // operator would be told to run a check that never yields results. It also keeps their -1
  // entries away from show_window.
  if (button == kLintrelManualSwathTile) {
    post_lintrel_hub_popup("No results are generated for this Health Check.");
  } else if (button == kLintrelPurgeTile) {
    post_lintrel_hub_popup("No results are generated for the Hydraulic Motor Purge.");
  } else if (!has_results(button)) {
    post_lintrel_hub_popup(kLintrelNotCompleted);
  } else {
    show_window(kLintrelHubResultWindows[button], -1, -1, 1, -1);
  }
}

void LintrelTestScreen::browse_enter() { back(); }

void LintrelTestScreen::browse_up() {}

void LintrelTestScreen::browse_down() {
  // Ignored in results mode, so a second press does not select that mode again.
  if (mode_ != kResultsMode) select_item(kResultsMode, -1, 0);
}

// Leaves one level at a time: results mode returns to start mode, and start mode returns to the
// previous window.
void LintrelTestScreen::back() {
  if (mode_ == kStartMode) {
    show_previous_window(1);
    return;
  }
  // A running wizard or a "param1" of 1 takes the return to start mode.
  select_item(kStartMode, -1, 0);
}

}  // namespace Gui
