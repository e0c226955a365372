/*
 * Paints a seed lane by writing the player's name into the upper text box; the other boxes and the
 * lane, count and pause arguments have no effect on the result.
 */
#include "gui/planter_setup/live_seed_row_player.h"

#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "util/rgb_color.h"

namespace {

constexpr int kNameFontSize = 16;
constexpr int kNameMinFontSize = 8;
constexpr RgbColor kLaneColour{0.4, 27.0 / 255.0, 24.0 / 255.0};
constexpr RgbColor kNameColour{1.0, 1.0, 1.0};

}  // namespace

void LiveSeedRowPlayer::draw(cairo_t* cr, const LiveSeedLaneBoxes& boxes, int32_t, int32_t, int32_t, bool) const {
  // An empty name paints nothing at all, not even the label's background.
  if (cr == nullptr || name_.empty()) return;
  const TextArg name(name_.c_str());
  Gui::draw_label(cr, &boxes.upper_text, 0, &name, Gui::kAlignLeft, kNameFontSize, kNameMinFontSize, kLaneColour,
                  kNameColour);
}
