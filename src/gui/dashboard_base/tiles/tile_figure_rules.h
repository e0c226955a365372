// What the figure tiles share: whether a status code carries a figure, the
// body fill in the status colour, a number in a translated text, and
// opening a tile's detail window.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gui/widgets/rect.h"
#include "i18n/text_spec.h"
#include "util/rgb_color.h"

typedef struct _GtkWidget GtkWidget;
class TextArg;

namespace Gui {

class GuiDataImpl;
class TextBox;

// The plain colours the figure tiles paint and give their boxes.
inline constexpr RgbColor kTileBlack{0, 0, 0};
inline constexpr RgbColor kTileWhite{1, 1, 1};
inline constexpr RgbColor kTileGreen{0, 1, 0};
inline constexpr RgbColor kTileRed{1, 0, 0};
inline constexpr RgbColor kTileYellow{1, 1, 0};
inline constexpr RgbColor kTileMidGrey{0.5, 0.5, 0.5};

// The metric factors of the figures: pounds to kilograms, per acre to per hectare.
inline constexpr float kPoundsToKilograms = 0.4536f;
inline constexpr float kPsiToKilopascals = 6.8948f;
inline constexpr float kPerAcreToPerHectare = 2.47105f;
inline constexpr float kMilesToKilometres = 1.60934f;
inline constexpr float kAcresToHectares = 0.404686f;
inline constexpr float kInchesOfWaterToKilopascals = 0.249089f;

// The status of the tiles on a near-black body.
inline constexpr int kNeutralTileStatus = 8;

// Statuses 0 and 13 mark a tile that shows no figure.
inline bool status_shows_figure(int status) { return status != 0 && status != 13; }

// The speed and the figures that follow it are valid: the planting data is
// not stale (nothing for more than 5 s).
bool speed_valid(const GuiDataImpl& data);

// Fills rect in the fill colour of status.
void fill_tile_body(cairo_t* cr, const Rect& rect, int status);

// Switches to the window with parameters 0 and 0, recorded on the history.
void open_tile_window(int32_t window);

}  // namespace Gui
