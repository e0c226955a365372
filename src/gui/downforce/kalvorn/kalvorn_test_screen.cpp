/*
 * Shows the Kalvorn health check tiles and opens the window or action behind each. hub_refresh
 * copies the presence of Kalvorn, the current field and the logging setting out of the GUI data,
 * and the tile functions and press handler work from those copies. The logging tile toggles a
 * setting in place instead of opening a window, remembering the field to return to. The gyro tile
 * stays hidden until enough releases of the down button have been counted, and is independent of
 * whether Kalvorn is present.
 */
#include "gui/downforce/kalvorn/kalvorn_test_screen.h"

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/downforce/kalvorn/kalvorn_hub_tables.h"
#include "gui/downforce/kalvorn/kalvorn_no_seed_logging.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kKalvornLevelTwoWindow = 91;
constexpr int kKalvornVoltageCurrentWindow = 120;
constexpr int kKalvornAppliedForceWindow = 118;
constexpr int kKalvornAirPurgeWindow = 117;
constexpr int kKalvornAdvancedForceWindow = 116;
constexpr int kKalvornGyroWindow = 153;
constexpr int kKalvornTileVisibleStyle = 11;
// One-second tick, configuration and system status changes.
constexpr uint32_t kKalvornHubMask0 = 0x00040410;
constexpr RgbColor kKalvornHubWhite{1, 1, 1};
constexpr RgbColor kKalvornHubYellow{1, 1, 0};
constexpr RgbColor kKalvornHubBlack{0, 0, 0};

}  // namespace

KalvornTestScreen::KalvornTestScreen(int32_t window_id)
    : HealthCheckHubScreen(
          window_id, {kKalvornHubButtons.data(), static_cast<int>(kKalvornHubButtons.size()), kKalvornHubBoxes.data(),
                      static_cast<int>(kKalvornHubBoxes.size()), kKalvornLevelTwoWindow}) {}

TextArg KalvornTestScreen::hub_title(const GuiDataImpl&) const { return TextSpec{0, "Kalvorn Health Checks", nullptr}; }

uint32_t KalvornTestScreen::change_mask() const { return kKalvornHubMask0; }

void KalvornTestScreen::open_editor(int item, int sub) {
  HealthCheckHubScreen::open_editor(item, sub);
  set_title(TextSpec{0, "Kalvorn Health Checks", nullptr});
  // Forces an update so that the tiles reflect current data as soon as the item opens.
  if (GuiData data = gui_data()) update(data, 1);
}

// The members are stored before any tile is touched, since the due lambda and both tile functions
// read them.
void KalvornTestScreen::hub_refresh(const GuiDataImpl& data) {
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  kalvorn_present_ = feature_in_use(data.live().system_info, kFeatureKalvornDownForce);
  current_field_uuid_ = data.cff_selection().field().uuid();
  no_seed_logging_ = config.down_force().log_kv_only();
  const auto& stamps = config.healthcheck_timestamps();
  const auto due = [this](int tile, uint32_t stamp) {
    show_due({hub_caption_box(tile), hub_description_box(tile)}, kalvorn_present_, stamp);
  };
  // The logging and gyro tiles are not passed a timestamp; their looks are settled by the two
  // calls at the end.
  due(kKalvornVoltageCurrentTile, stamps.kalvorn());
  due(kKalvornAppliedForceTile, stamps.kalvorn_applied_force());
  due(kKalvornAirPurgeTile, stamps.kalvorn_airpurge());
  due(kKalvornAdvancedAppliedForceTile, stamps.kalvorn_advanced());
  show_no_seed_logging_tile();
  show_gyro_tile();
}

// Draws the logging tile from the stored setting: a yellow "Disable" caption while logging is on,
// a white plain caption while it is off.
void KalvornTestScreen::show_no_seed_logging_tile() {
  TextBox& title = text_box(hub_caption_box(kKalvornNoSeedLoggingTile));
  TextBox& description = text_box(hub_description_box(kKalvornNoSeedLoggingTile));
  title.set_text(drawing_area(),
                 TextArg(TextSpec{0, no_seed_logging_ ? "Disable\nNo Seed\nLogging" : "No Seed\nLogging", nullptr}));
  for (TextBox* box : {&title, &description}) {
    // Without Kalvorn both boxes are marked invalid, and they become valid again when it returns.
    // Testing is_valid first means the mark is changed only when it differs.
    if (!kalvorn_present_) {
      if (box->is_valid()) box->set_invalid();
    } else if (!box->is_valid()) {
      box->set_valid();
    }
  }
  title.set_colors(kKalvornHubBlack, no_seed_logging_ ? kKalvornHubYellow : kKalvornHubWhite);
  description.set_colors(kKalvornHubBlack, kKalvornHubWhite);
  title.redraw(drawing_area());
  description.redraw(drawing_area());
}

// Boxes, button style and button validity all follow the same flag, so the tile appears and
// becomes pressable together.
void KalvornTestScreen::show_gyro_tile() {
  text_box(hub_caption_box(kKalvornGyroTile)).set_hidden(!gyro_revealed_);
  text_box(hub_description_box(kKalvornGyroTile)).set_hidden(!gyro_revealed_);
  button(kKalvornGyroTile).set_style(drawing_area(), gyro_revealed_ ? kKalvornTileVisibleStyle : kHiddenButtonStyle, 0);
  button(kKalvornGyroTile).set_validity(gyro_revealed_);
}

// Routes a tile press. The gyro tile is settled first so that it skips the Kalvorn check; the
// remaining tiles either post their own refusal or go on to their window or toggle.
void KalvornTestScreen::open_health_check(int button) {
  if (button == kKalvornGyroTile) {
    // A press on the tile before it is revealed is swallowed without a popup, which would give its
    // presence away.
    if (gyro_revealed_) show_window(kKalvornGyroWindow, -1, -1, 1, -1);
    return;
  }
  if (!kalvorn_present_) {
    switch (button) {
      case kKalvornVoltageCurrentTile:
        post_refusal(translate("This Voltage/Current Health Check is only available on Kalvorn systems."));
        break;
      case kKalvornNoSeedLoggingTile:
        post_refusal(translate("The No Seed Logging Health Check is only available for Kalvorn systems."));
        break;
      case kKalvornAppliedForceTile:
        post_refusal(translate("This Applied Force Health Check is only available on Kalvorn systems."));
        break;
      case kKalvornAirPurgeTile:
        post_refusal(translate("This Air Purge Health Check is only available on Kalvorn systems."));
        break;
      case kKalvornAdvancedAppliedForceTile:
        post_refusal(translate("This Advanced Applied Force Health Check is only available on Kalvorn systems."));
        break;
      default:
        break;
    }
    return;
  }
  switch (button) {
    case kKalvornVoltageCurrentTile:
      show_window(kKalvornVoltageCurrentWindow, -1, -1, 1, -1);
      break;
    case kKalvornNoSeedLoggingTile:
      toggle_no_seed_logging();
      break;
    case kKalvornAppliedForceTile:
      show_window(kKalvornAppliedForceWindow, -1, -1, 1, -1);
      break;
    case kKalvornAirPurgeTile:
      show_window(kKalvornAirPurgeWindow, 0, 0, 1, -1);
      break;
    case kKalvornAdvancedAppliedForceTile:
      show_window(kKalvornAdvancedForceWindow, -1, -1, 1, -1);
      break;
    default:
      break;
  }
}

// The direction comes from the setting last read by hub_refresh, and the flag is not flipped here;
// it changes when a later refresh reads the edited configuration.
void KalvornTestScreen::toggle_no_seed_logging() {
  if (no_seed_logging_) {
    switch_kalvorn_no_seed_logging_off(previous_field_uuid_);
    return;
  }
  // The field has to be saved before switching on, because the test field then becomes the current
  // one. Starting from field A, A is saved here and handed back when switching off.
  previous_field_uuid_ = current_field_uuid_;
  switch_kalvorn_no_seed_logging_on(previous_field_uuid_);
}

void KalvornTestScreen::browse_down() {
  // Further presses do nothing once the tile is revealed, and earlier ones wait until the release
  // count reaches the threshold.
  if (gyro_revealed_ || down_release_count() < kServiceChainDownReleases) return;
  gyro_revealed_ = true;
  // The update lets the newly set flag reach the tile without waiting for the next data change.
  if (GuiData data = gui_data()) update(data, 0);
}

}  // namespace Gui
