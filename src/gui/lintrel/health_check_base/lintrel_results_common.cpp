/*
 * Draws the parts that health-check result screens have in common and formats their texts. Callers
 * give cell positions relative to the content area, and the helpers add its origin before passing
 * them to draw_text_box(). No state is kept between calls, so draw_lintrel_results_head() has to
 * come before the cells, as its panel spans the whole content area. Row flags of either signedness
 * go through one template into a row list, and lintrel_results_back() picks how many windows to
 * close.
 */
#include "gui/lintrel/health_check_base/lintrel_results_common.h"

#include <ctime>
#include <vector>

#include "config/planter/planter_texts.h"
#include "gui/config_screen/config_screen.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"
#include "platform/local_time.h"
#include "util/row_list_text.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kLintrelResultsPanelStyle = 10;
constexpr Rect kLintrelResultsPanel{1, 51, 538, 428};
// Content origin in window coordinates: a cell at content (10, 20) is drawn at (11, 71).
constexpr int kLintrelContentX = 1;
constexpr int kLintrelContentY = 51;
constexpr int kLintrelFilledStyle = 1;
constexpr int kLintrelPlainStyle = 0;
constexpr int kLintrelMeasuredFont = 16;
constexpr int kLintrelMeasuredMinFont = 14;

template <typename Flag>
std::string flagged_rows_of(std::span<const Flag> flags) {
  std::vector<int32_t> entries;
  entries.reserve(flags.size());
  // Any non-zero flag becomes 1, a negative int8_t included: flags 0, 2, -1, 5 become 0, 1, 1, 1
  // and are listed as the run of rows 2 to 4.
  for (Flag flag : flags) entries.push_back(flag != 0 ? 1 : 0);
  return row_list_string(entries, 1);
}

}  // namespace

std::string lintrel_test_time_text(int32_t test_date) {
  const std::time_t when = test_date;
  std::tm local{};
  // The text takes 8 characters for the time, 1 for the line break and 10 for the date, 20 bytes
  // with the terminator.
  char text[32];
  // strftime() returns 0 when the text does not fit and leaves the buffer unspecified, so both
  // failures give an empty string.
  if (!local_time(when, &local) || std::strftime(text, sizeof text, "%H:%M:%S\n%m/%d/%Y", &local) == 0) {
    return {};
  }
  return text;
}

void draw_lintrel_results_head(cairo_t* cr, bool passed, int32_t test_date) {
  draw_button(cr, kLintrelResultsPanel, kLintrelResultsPanelStyle, 0);
  const Rect headline{kLintrelContentX, kLintrelContentY + 16, 500, 32};
  const TextArg headline_text(TextSpec{0, passed ? "Health Check Passed" : "Health Check Failed", nullptr});
  const TextArg no_suffix;
  draw_text_box(cr, &headline, kLintrelPlainStyle, &headline_text, &no_suffix, kAlignCentre, 28, 20, 0,
                kLintrelCellBlack, passed ? kLintrelResultWhite : kLintrelCellYellow);
  // Starts at x 426, before the headline box ends at 501; neither box is filled, so drawing the
  // time does not blank the headline.
  const Rect time_rect{kLintrelContentX + 425, kLintrelContentY + 16, 110, 32};
  const std::string time = test_date != 0 ? lintrel_test_time_text(test_date) : std::string();
  const TextArg time_text(time.c_str());
  draw_text_box(cr, &time_rect, kLintrelPlainStyle, &time_text, &no_suffix, kAlignCentre, 18, 16, 0, kLintrelCellBlack,
                kLintrelResultWhite);
}

void draw_lintrel_value_cell(cairo_t* cr, int x, int y, int w, int h, const std::string& text, bool acceptable,
                             int font_size) {
  const Rect rect{kLintrelContentX + x, kLintrelContentY + y, w, h};
  const TextArg value(text.c_str());
  const TextArg no_suffix;
  draw_text_box(cr, &rect, kLintrelFilledStyle, &value, &no_suffix, kAlignCentre, font_size, font_size - 4, 0,
                acceptable ? kLintrelCellGrey : kLintrelCellYellow, kLintrelCellBlack);
}

void draw_lintrel_result_label(cairo_t* cr, int x, int y, int w, int h, const std::string& text, int font_size) {
  const Rect rect{kLintrelContentX + x, kLintrelContentY + y, w, h};
  const TextArg label(text.c_str());
  const TextArg no_suffix;
  draw_text_box(cr, &rect, kLintrelPlainStyle, &label, &no_suffix, kAlignCentre, font_size, font_size - 4, 0,
                kLintrelCellBlack, kLintrelResultWhite);
}

void draw_lintrel_result_text(cairo_t* cr, const Rect& cell, const std::string& text, int font_size, int min_font_size,
                              int align) {
  const Rect rect{kLintrelContentX + cell.x, kLintrelContentY + cell.y, cell.w, cell.h};
  const TextArg label(text.c_str());
  const TextArg no_suffix;
  draw_text_box(cr, &rect, kLintrelPlainStyle, &label, &no_suffix, align, font_size, min_font_size, 0,
                kLintrelCellBlack, kLintrelResultWhite);
}

void draw_lintrel_filled_cell(cairo_t* cr, const Rect& cell, const std::string& text, RgbColor fill, int font_size,
                              int min_font_size) {
  const Rect rect{kLintrelContentX + cell.x, kLintrelContentY + cell.y, cell.w, cell.h};
  const TextArg value(text.c_str());
  const TextArg no_suffix;
  draw_text_box(cr, &rect, kLintrelFilledStyle, &value, &no_suffix, kAlignCentre, font_size, min_font_size, 0, fill,
                kLintrelCellBlack);
}

// Untested wins over acceptable: the value is then neither formatted nor coloured by its limit.
// For a tested value unit must not be null, as its first character is read; an empty string means
// no unit.
void draw_lintrel_measured_cell(cairo_t* cr, const Rect& cell, float value, const char* unit, bool tested,
                                bool acceptable) {
  const Rect rect{kLintrelContentX + cell.x, kLintrelContentY + cell.y, cell.w, cell.h};
  const TextArg no_suffix;
  if (!tested) {
    const TextArg dashes("--");
    draw_text_box(cr, &rect, kLintrelFilledStyle, &dashes, &no_suffix, kAlignCentre, kLintrelMeasuredFont,
                  kLintrelMeasuredMinFont, 0, kLintrelCellMidGrey, kLintrelCellBlack);
    return;
  }
  std::string text;
  // One decimal is kept, so 12.34 shows as 12.3; the colour comes from the caller's flag and not
  // from the rounded text.
  string_printf(&text, "%.01f", static_cast<double>(value));
  const TextArg shown(text.c_str());
  const TextArg unit_text = unit[0] != '\0' ? TextArg(translate(unit)) : TextArg();
  draw_text_box(cr, &rect, kLintrelFilledStyle, &shown, &unit_text, kAlignCentre, kLintrelMeasuredFont,
                kLintrelMeasuredMinFont, 0, acceptable ? kLintrelCellGrey : kLintrelCellYellow, kLintrelCellBlack);
}

std::string lintrel_motor_label(int number) {
  GString* text = g_string_new(nullptr);
  veltrin::config::printf_translatable(text, TextSpec{0, "Motor %d", nullptr}, number);
  // Copied with its length before g_string_free(), which with TRUE also releases the characters.
  std::string label(text->str, text->len);
  g_string_free(text, TRUE);
  return label;
}

std::string lintrel_flagged_rows(std::span<const uint8_t> flags) { return flagged_rows_of(flags); }
std::string lintrel_flagged_rows(std::span<const int8_t> flags) { return flagged_rows_of(flags); }

void lintrel_results_back(const ConfigScreen& screen, int test_window) {
  // When the results were opened from the test screen, one step back would land on the finished
  // test, so two windows are closed.
  show_previous_window(screen.prev_window() == test_window ? 2 : 1);
}

}  // namespace Gui
