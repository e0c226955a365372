/*
 * Draws one planter row's lane through a single player held in a function-local static, together
 * with the row it last showed. Each draw paints the strip first, then renames the player after the
 * row and lets it write on top. The row query may move the stored row on, and the next draw
 * overwrites it with its own.
 */
#include "gui/planter_setup/live_seed_view.h"

#include <memory>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/live_seed_row_player.h"
#include "gui/test_stand/live_seed_view_painter.h"
#include "i18n/text_spec.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kTextHeight = 20;

struct LiveSeedPlayerState {
  std::unique_ptr<LiveSeedRowPlayer> player;
  int32_t row = 0;
};

LiveSeedPlayerState& live_seed_state() {
  static LiveSeedPlayerState state;
  return state;
}

LiveSeedLaneBoxes strip_boxes(const Rect& strip) {
  // Text lines sit 4 inside the strip's edges and the seeds take what is left between them. For a
  // strip of y 50 and height 100 the upper text starts at 54, the seeds run from 78 to 122 and the
  // lower text starts at 126. The seed height is the strip's height less 56.
  LiveSeedLaneBoxes boxes;
  boxes.lane = strip;
  boxes.upper_text = {strip.x + 4, strip.y + 4, strip.w - 8, kTextHeight};
  boxes.seed_strip = {strip.x, strip.y + kTextHeight + 8, strip.w, strip.h - 2 * kTextHeight - 16};
  boxes.lower_text = {strip.x + 4, strip.y + strip.h - kTextHeight - 4, strip.w - 8, kTextHeight};
  boxes.scale_line = boxes.lower_text;
  boxes.half_width = strip.w / 2;
  return boxes;
}

}  // namespace

void draw_live_seed_view(cairo_t* cr, GtkWidget* drawing_area, const Rect& strip, int32_t row, int, double offset_ft,
                         bool paused, int mode) {
  // The painter goes first because the player's label lies on top of it. The offset is cut to
  // whole feet, so 7.9 becomes 7, and the last argument is 1 while running.
  live_seed_view_painter(cr, drawing_area, &strip, row, mode, static_cast<int>(offset_ft), nullptr, paused ? 0 : 1);
  LiveSeedPlayerState& state = live_seed_state();
  if (!state.player) state.player = std::make_unique<LiveSeedRowPlayer>();
  state.row = row;
  // Rows count from 0 inside the program and from 1 on the screen: row 0 reads "Row 1".
  state.player->set_name(format_with_number(TextSpec{0, "Row %d", nullptr}, row + 1));
  // The strip is lane 0 of 1, so it is also the lowest lane and carries the last-lane flag.
  state.player->draw(cr, strip_boxes(strip), 0, 1, kLiveSeedLastLane, paused);
}

bool live_seed_player_exists() { return live_seed_state().player != nullptr; }

int32_t live_seed_current_row() {
  LiveSeedPlayerState& state = live_seed_state();
  // The stored row is passed by address, so a correction is kept for the next call; without GUI
  // data the last row is returned as it is.
  if (const GuiData data = gui_data()) data->select_active_row(&state.row);
  return state.row;
}

// Assigning an empty state destroys the player and puts the row back to 0.
void reset_live_seed_player() { live_seed_state() = {}; }

}  // namespace Gui
