// The painters and colours the Lintrel module diagram's panels share; y
// coordinates are in diagram space below the title bar unless a painter
// says otherwise. GTK thread only.
#pragma once

#include <cairo.h>

#include <string>

#include "gui/sections/lintrel_diagram/lintrel_module_diagram.h"
#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

// The diagram sits below the 51-pixel title bar.
inline constexpr int kDiagramTop = 51;
inline constexpr RgbColor kDiagramBlack{0, 0, 0};
inline constexpr RgbColor kDiagramWhite{1, 1, 1};
inline constexpr RgbColor kDiagramYellow{1, 1, 0};
inline constexpr double kSpeedToMph = 0.6818182;
inline constexpr double kMilesToKm = 1.609344;
inline constexpr double kFeetToMetres = 0.3048;

void set_diagram_source(cairo_t* cr, const RgbColor& color);
// Centred text in screen coordinates.
void draw_diagram_text(cairo_t* cr, const Rect& rect, const std::string& text, int font, int min_font,
                       const RgbColor& color);
// A kind-coloured box with a black frame and its centred text.
void draw_diagram_status_box(cairo_t* cr, const Rect& box, int text_height, const std::string& text, DiagramKind kind);
// Black, 3 pixels wide with square caps, in screen coordinates.
void draw_diagram_wire(cairo_t* cr, double x1, double y1, double x2, double y2);
// A label left-aligned beside its value box; row style 3 keeps a good
// value green, any other shows it white; style 1 greys a disabled value.
void draw_label_value_row(cairo_t* cr, const Rect& row, int label_width, const std::string& label,
                          const DiagramValue& value, DiagramKind label_kind, int row_style, int margin);
// Black left-aligned text at rect's x + 3, in diagram space; a text too
// wide shrinks.
void draw_panel_title(cairo_t* cr, const Rect& rect, const std::string& text);
// Black, 3 pixels wide, in diagram space.
void draw_separator(cairo_t* cr, int x1, int y1, int x2, int y2);
// The blue-ringed "P" of the primary speed source.
void draw_primary_marker(cairo_t* cr, int x, int y, int w);
// A value cell: its own palette (yellow, red, grey for kinds 3, 4, 6,
// white for the others) with black centred text.
void draw_value_cell(cairo_t* cr, const Rect& cell, const std::string& text, DiagramKind kind);
// The number in a printf-style format of one number.
std::string diagram_formatted(const char* format, double value);

}  // namespace Gui
