/*
 * Paints the live-seed panel through one player shared by the whole process. A draw fills the
 * rectangle with soil, creates the player if there is none, lets it render its strip, gathers
 * strip, scale, planter picture and title into a frame and paints that. The other functions reach
 * the same player and have to cope with its absence, since only a draw creates it.
 */
#include "gui/live_seed/live_seed_view.h"

#include <memory>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/live_seed/live_seed_panel.h"
#include "gui/live_seed/live_seed_row_player.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kLiveSeedMarkerSize = 16;
constexpr int kLiveSeedTestStandMode = 4;
constexpr double kPlanterMovingMph = 0.1;
constexpr int32_t kTestIdle = 0;
constexpr int32_t kTestPreviousRunLoaded = 4;

// Owns the player. Returning the pointer by reference lets a draw fill it and
// reset_live_seed_player empty it, after which the next draw builds a new player.
std::unique_ptr<LiveSeedRowPlayer>& shared_player() {
  static std::unique_ptr<LiveSeedRowPlayer> player;
  return player;
}

LiveSeedGround ground_of(const GuiData& data) {
  if (!data) return {};
  return {data->live().gps_state.current_speed, data->live().population.target_spacing_ft};
}

// Modes 1 and 2 hold the planter picture still. On the test stand the test state decides instead
// of the ground speed; elsewhere the speed must exceed 0.1, so exactly 0.1 counts as standing.
bool planter_moves(const GuiData& data, bool paused) {
  if (paused || !data) return false;
  const int mode = data->live().system_info.system_mode;
  if (mode == 1 || mode == 2) return false;
  if (mode == kLiveSeedTestStandMode) {
    const int32_t state = data->live().cx_test_state.test_state;
    return state != kTestIdle && state != kTestPreviousRunLoaded;
  }
  return data->live().gps_state.current_speed > kPlanterMovingMph;
}

// A name held by the player wins over the rest. Rows count from 0, so row 0 without a name reads
// "Row 1" outside the test stand.
std::string live_seed_title(const LiveSeedRowPlayer& player, const GuiData& data, int32_t row) {
  if (!player.name().empty()) return player.name();
  if (data && data->live().system_info.system_mode == kLiveSeedTestStandMode) {
    if (row == 0 || row == 1) {
      const TextSpec sensor = row == 0 ? TextSpec{0, "Middle", nullptr} : TextSpec{0, "Bottom", nullptr};
      return format_message_with_string(TextSpec{0, "%s Seed Tube Sensor", nullptr}, sensor.translated());
    }
    return TextSpec{0, "Seed Tube Sensor", nullptr}.translated();
  }
  return format_with_number(TextSpec{0, "Row %d", nullptr}, row + 1);
}

}  // namespace

void draw_live_seed_view(cairo_t* cr, GtkWidget*, const Rect& rect, int32_t row, int zoom, double offset_ft,
                         bool paused, int mode) {
  if (cr == nullptr) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, kLiveSeedSoil.red, kLiveSeedSoil.green, kLiveSeedSoil.blue);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  cairo_restore(cr);

  std::unique_ptr<LiveSeedRowPlayer>& player = shared_player();
  if (!player) player = std::make_unique<LiveSeedRowPlayer>();
  const GuiData data = gui_data();
  const LiveSeedPanelLayout layout = live_seed_panel_layout(rect, mode);
  LiveSeedPanelFrame frame;
  frame.strip =
      player->render(row, zoom, layout.strip.w, kLiveSeedMarkerSize, paused, ground_of(data), &frame.reported_ft);
  // Scale and zoom index are read back from the player after its render, not taken from the zoom
  // argument.
  frame.pixels_per_foot = player->pixels_per_foot();
  frame.offset_ft = offset_ft;
  frame.window_ft = kLiveSeedZoomFeet[static_cast<std::size_t>(player->zoom_index())];
  frame.metric = data && data->display_config().display_units == 1;
  // Scrolled back by any distance, the frame gets no planter picture.
  if (offset_ft == 0.0) frame.planter = player->pictures().planter[static_cast<std::size_t>(player->planter_frame())];
  if (layout.title.h > 0) frame.title = live_seed_title(*player, data, row);
  paint_live_seed_panel(cr, layout, frame);
  // Stepping on after the paint means the new picture first shows at the next draw.
  if (planter_moves(data, paused)) player->advance_planter_frame();
}

bool live_seed_player_exists() { return shared_player() != nullptr; }

LiveSeedRowPlayer* live_seed_player() { return shared_player().get(); }

int32_t live_seed_current_row() {
  LiveSeedRowPlayer* player = shared_player().get();
  if (player == nullptr) return 0;
  int32_t row = player->row();
  // May change row; the result is stored in the player, so the next call starts from it.
  if (const GuiData data = gui_data()) data->select_active_row(&row);
  player->set_row(row);
  return row;
}

void stop_live_seed_view() {
  if (LiveSeedRowPlayer* player = shared_player().get()) player->stop();
}

void reset_live_seed_player() { shared_player().reset(); }

}  // namespace Gui
