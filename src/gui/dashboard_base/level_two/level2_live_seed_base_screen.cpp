/*
 * Runs what the screens with a live-seed lane share. Showing the screen picks the row, every
 * update queues the lane and at most once a second passes on to the base's full update, and a
 * touch on an arrow changes the row. The zero-based row index ties these together: the header's
 * figures and the lane view both read it when they are drawn. Drawing the header also stores the
 * arrows' touch areas, which the touch handler then tests. A derived screen draws its charts and
 * calls draw_live_seed_lane itself.
 */
#include "gui/dashboard_base/level_two/level2_live_seed_base_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/live_seed/live_seed_view.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int64_t kFullRedrawUs = 1'000'000;
constexpr int kLaneForm = 2;
// These rectangles are relative to the header's corner; in_header shifts them to screen
// coordinates before they are drawn or hit-tested.
constexpr Rect kHeaderFrame{14, 10, 500, 66};
constexpr Rect kRowBox{174, 10, 180, 66};
constexpr Rect kPreviousArrow{178, 24, 32, 38};
constexpr Rect kNextArrow{318, 24, 32, 38};
// The touch areas are larger than the arrows, 60 x 66 against 32 x 38, and leave x 224 to 304 free
// between them, so one touch cannot step both ways.
constexpr Rect kPreviousArea{164, 10, 60, 66};
constexpr Rect kNextArea{304, 10, 60, 66};
constexpr int kRowFont = 24;
constexpr int kFigureFont = 18;
constexpr int kFirstLine = 34;  // baselines of the two text lines
constexpr int kSecondLine = 58;
// From about here one decimal would round to "100.0%", so the shorter whole form takes over.
constexpr float kWholePercentFrom = 99.95f;
constexpr int kLiveSeedZoom = 0;

bool header_area_holds(const Rect& r, double x, double y) {
  // The right and bottom edges are outside, so areas that touch share no point.
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

Rect in_header(const Rect& r) { return {kLiveSeedHeader.x + r.x, kLiveSeedHeader.y + r.y, r.w, r.h}; }

// A percentage of a row with data: "100%" from 99.95, else one decimal.
std::string row_percent(bool valid, double value) {
  if (!valid) return "--";
  if (value >= kWholePercentFrom) {
    // This text does not go through the number formatter, so its doubled percent signs are halved
    // by hand. The search resumes behind the sign that was kept.
    std::string text = TextSpec{0, "100%%", nullptr}.translated();
    for (std::size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
    return text;
  }
  return format_with_number(TextSpec{0, "%.1f%%", nullptr}, value);
}

// A text of the header at (x, baseline), left-aligned or ending at x.
void draw_header_text(cairo_t* cr, int x, int baseline, const std::string& text, bool right_aligned) {
  constexpr int kWidth = 120;
  constexpr int kHeight = kFigureFont + 6;
  const int left = right_aligned ? x - kWidth : x;
  // The box ends 4 pixels under the baseline: with baseline 34 and height 24 it spans 14 to 38
  // within the header.
  const Rect box{kLiveSeedHeader.x + left, kLiveSeedHeader.y + baseline - kHeight + 4, kWidth, kHeight};
  const TextArg arg(text.c_str());
  draw_label(cr, &box, 0, &arg, right_aligned ? kAlignRight : kAlignLeft, kFigureFont, kFigureFont - 6, kChartDarkRed,
             kChartWhite);
}

void fill_black(cairo_t* cr, const Rect& r) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
}

}  // namespace

// next_full_redraw_us_ is initialised from lane_start_us_, so the two must stay declared in this
// order.
Level2LiveSeedBaseScreen::Level2LiveSeedBaseScreen(int32_t window_id, ClockSource& clock)
    : Level2BaseScreen(window_id, clock),
      previous_arrow_("./images/SmallDownArrow.png", in_header({183, 27, -1, -1})),
      next_arrow_("./images/SmallUpArrow.png", in_header({323, 27, -1, -1})),
      skipped_seedling_("./images/SmallSkippedSeedling.png", in_header({146, 14, -1, -1})),
      double_seedling_("./images/SmallRedSeedling.png", in_header({146, 45, -1, -1})),
      misplaced_seedling_("./images/SmallYellowSeedling.png", in_header({486, 45, -1, -1})),
      lane_start_us_(clock.monotonic_us()),
      next_full_redraw_us_(lane_start_us_) {}

void Level2LiveSeedBaseScreen::show_screen(GuiData data, GtkWidget* widget) {
  Level2BaseScreen::show_screen(data, widget);
  live_seed_row_ = live_seed_player_exists() ? live_seed_current_row() : 0;
  if (data) data->register_subscriber(this, window_id(), kTickBit, 0, 0, 0);
  // Due at once, so the first update after showing is a full one even if the last full one was
  // under a second ago.
  next_full_redraw_us_ = clock().monotonic_us();
}

void Level2LiveSeedBaseScreen::update(GuiData data, int first) {
  const int64_t now = clock().monotonic_us();
  if (now >= next_full_redraw_us_) {
    // Advances by whole periods to the first one after now, so late ticks cause one full update
    // and not a burst. Due at 5.0 s and called at 7.3 s, it adds 2 + 1 periods and is next due at
    // 8.0 s.
    next_full_redraw_us_ += ((now - next_full_redraw_us_) / kFullRedrawUs + 1) * kFullRedrawUs;
    Level2BaseScreen::update(data, first);
  }
  queue_redraw(kLiveSeedLane);
}

int Level2LiveSeedBaseScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                           int button_index, EditResult* result) {
  // Without a data model the arrows do nothing, since the model decides which row comes next.
  const GuiData data = model();
  if (data && header_area_holds(next_row_area_, event->x, event->y))
    live_seed_row_ = data->next_row_index(live_seed_row_);
  if (data && header_area_holds(previous_row_area_, event->x, event->y))
    live_seed_row_ = data->previous_row_index(live_seed_row_);
  // The base gets the touch too, and its answer is returned even when an arrow has changed the
  // row.
  return Level2BaseScreen::apply_choice(event, item, row, row_text, button_index, result);
}

void Level2LiveSeedBaseScreen::draw_live_seed_lane(cairo_t* cr) {
  cairo_save(cr);
  draw_live_seed_header(cr);
  draw_live_seed_view(cr, drawing_area(), kLiveSeedLane, live_seed_row_, kLiveSeedZoom, 0, false, kLaneForm);
  // The frame follows the view, so the seeds' picture cannot cover it.
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  cairo_rectangle(cr, kLiveSeedLane.x, kLiveSeedLane.y, kLiveSeedLane.w, kLiveSeedLane.h);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Level2LiveSeedBaseScreen::draw_live_seed_header(cairo_t* cr) {
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  for (const Rect& r : {in_header(kHeaderFrame), in_header(kRowBox)}) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_stroke(cr);
  const std::string row = format_with_number(TextSpec{0, "Row %d", nullptr}, live_seed_row_ + 1);
  draw_centred_text(cr, kLiveSeedHeader.x + 262, kLiveSeedHeader.y + 43, 100, TextArg(row.c_str()), kRowFont,
                    kChartWhite);
  fill_black(cr, in_header(kPreviousArrow));
  previous_arrow_.draw(cr);
  fill_black(cr, in_header(kNextArrow));
  next_arrow_.draw(cr);
  previous_row_area_ = in_header(kPreviousArea);
  next_row_area_ = in_header(kNextArea);

  const GuiData data = model();
  const SingulationBlock* seeds = data ? &data->live().singulation : nullptr;
  const SpacingBlock* spacing = data ? &data->live().spacing : nullptr;
  // A row counts only if there is a block, the index is inside both the block's row count and the
  // array bound, and its status is not "no data". The tests run in this order, so rows is indexed
  // last.
  const auto row_of = [&](const auto* block) {
    return block != nullptr && live_seed_row_ >= 0 && live_seed_row_ < block->row_count &&
           live_seed_row_ < kQualityRows &&
           block->rows[static_cast<std::size_t>(live_seed_row_)].status != kQualityNoData;
  };
  const bool seed_valid = row_of(seeds);
  const bool spacing_valid = row_of(spacing);
  // Stays within the array for a negative or too large row as well; the figures below use it only
  // when the row is valid.
  const auto r = static_cast<std::size_t>(live_seed_row_ < 0 ? 0 : live_seed_row_ % kQualityRows);
  cairo_text_extents_t mults{};
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, kFigureFont);
  cairo_text_extents(cr, TextSpec{0, "Mult's", nullptr}.translated(), &mults);
  // The value column ends behind the translated caption's measured width, so a longer word moves
  // the figures to the right. The font must be selected before measuring.
  const int value_end = 82 + static_cast<int>(mults.width);
  draw_header_text(cr, 19, kFirstLine, TextSpec{0, "Skips", nullptr}.translated(), false);
  draw_header_text(cr, 19, kSecondLine, TextSpec{0, "Mult's", nullptr}.translated(), false);
  draw_header_text(cr, value_end, kFirstLine, row_percent(seed_valid, seed_valid ? seeds->rows[r].skips : 0), true);
  draw_header_text(cr, value_end, kSecondLine, row_percent(seed_valid, seed_valid ? seeds->rows[r].doubles : 0), true);
  draw_header_text(cr, 359, kFirstLine + 4, TextSpec{0, "Placement", nullptr}.translated(), false);
  draw_header_text(cr, 359, kSecondLine, TextSpec{0, "Errors", nullptr}.translated(), false);
  // Both grades of misplacement count as errors: 1.5 moderate and 0.5 severe show as 2.0%.
  const double errors = spacing_valid ? spacing->rows[r].moderate + spacing->rows[r].severe : 0;
  draw_header_text(cr, 480, kSecondLine, row_percent(spacing_valid, errors), true);
  for (GuiImage* image : {&skipped_seedling_, &double_seedling_, &misplaced_seedling_}) image->draw(cr);
}

}  // namespace Gui
