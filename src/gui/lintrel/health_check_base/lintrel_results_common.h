// What the Lintrel health-check results screens (124, 126, 128, 130)
// share: the content panel with the pass or fail headline and the test
// time, the value cell colours, the flagged-row lists, and Back, which
// skips the test screen when the results were opened at the end of a run.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>
#include <string>

#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

class ConfigScreen;

inline constexpr RgbColor kLintrelCellGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
inline constexpr RgbColor kLintrelCellYellow{1, 1, 0};
inline constexpr RgbColor kLintrelCellBlack{0, 0, 0};
inline constexpr RgbColor kLintrelResultWhite{1, 1, 1};
inline constexpr RgbColor kLintrelCellMidGrey{0.5, 0.5, 0.5};

// The test time as local time, "%H:%M:%S\n%m/%d/%Y".
std::string lintrel_test_time_text(int32_t test_date);
// The panel over the content area, "Health Check Passed" in white or
// "Health Check Failed" in yellow, and the test time (none while
// test_date is 0, before a result).
void draw_lintrel_results_head(cairo_t* cr, bool passed, int32_t test_date);
// A filled cell at content (x, y, w, h): black text on grey when
// acceptable, on yellow when not.
void draw_lintrel_value_cell(cairo_t* cr, int x, int y, int w, int h, const std::string& text, bool acceptable,
                             int font_size = 18);
// Plain white text at content (x, y, w, h), unfilled.
void draw_lintrel_result_label(cairo_t* cr, int x, int y, int w, int h, const std::string& text, int font_size = 18);
// Plain white text at content `cell`, unfilled, fonts `font_size` down to
// `min_font_size`, aligned left or centred.
void draw_lintrel_result_text(cairo_t* cr, const Rect& cell, const std::string& text, int font_size, int min_font_size,
                              int align);
// A measured value at content `cell`, fonts 16 and 14: the value "%.01f"
// with the unit (if any) as second text, grey when acceptable, yellow when not; "--"
// on mid-grey when it was not part of the test.
void draw_lintrel_measured_cell(cairo_t* cr, const Rect& cell, float value, const char* unit, bool tested,
                                bool acceptable);
// A filled cell at content `cell`, black text, fonts `font_size` down to `min_font_size`.
void draw_lintrel_filled_cell(cairo_t* cr, const Rect& cell, const std::string& text, RgbColor fill, int font_size,
                              int min_font_size);

// "Motor %d", translated.
std::string lintrel_motor_label(int number);

// The rows whose flag is non-zero, 1-based, runs joined with "-".
std::string lintrel_flagged_rows(std::span<const uint8_t> flags);
std::string lintrel_flagged_rows(std::span<const int8_t> flags);

// Back two windows when the window left was test_window, else one.
void lintrel_results_back(const ConfigScreen& screen, int test_window);

}  // namespace Gui
