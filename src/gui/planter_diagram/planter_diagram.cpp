/*
 * Works out which rows, frame and hitch to draw, fits the diagram into the caller's rectangle and
 * draws it in layers: hitch, frame, then labels and dimensions. Sizes are in diagram units with
 * the origin on the toolbar's front line, and negative y points ahead towards the tractor.
 * Overrides take precedence over the configuration, and each draw rebuilds the record of rows,
 * labels and letters that the getters report.
 */
#include "gui/planter_diagram/planter_diagram.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "gui/planter_diagram/diagram_paths.h"
#include "gui/planter_diagram/diagram_rows.h"
#include "gui/planter_diagram/section_label_rows.h"

namespace Gui {

namespace {

// The drawing's height in diagram units; the toolbar's front line lies 16/26
// of it below the top.
constexpr double kDiagramHeight = 260;
// In device pixels: label rows keep this height however far the diagram shrinks.
constexpr double kLabelRowPixels = 33;

// Starts a new path so that no leftover path is filled too, and leaves the source black for the
// strokes that follow.
void disc(cairo_t* cr, double x, double y, double radius, double shade) {
  cairo_set_source_rgb(cr, shade, shade, shade);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void set_pen(cairo_t* cr, double width, cairo_line_cap_t cap) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, cap);
}

}  // namespace

// No setter changes these five options later; the overrides and the sidedress flag can change
// between draws.
PlanterDiagram::PlanterDiagram(bool show_labels, bool show_tractor, bool true_positions, bool mark_end_rows,
                               bool product_sections)
    : show_tractor_(show_tractor),
      true_positions_(true_positions),
      show_labels_(show_labels),
      mark_end_rows_(mark_end_rows),
      product_sections_(product_sections) {}

// The values 0, -1 and -1 all mean no override. The sidedress flag is kept.
void PlanterDiagram::set_configuration(const veltrin::config::ConfigRef& config) {
  config_ = config;
  row_count_override_ = 0;
  frame_type_override_ = -1;
  hitch_type_override_ = -1;
  update();
}

// The override setters do not call this, so after a changed row count the outermost rows stay as
// they were until the next update.
void PlanterDiagram::update() {
  const veltrin::config::PlanterConfig_Planter& planter = config_.config().planter();
  // The smallest of the three keeps both list reads below within bounds.
  const int rows = std::min({rows_to_draw(), planter.row_y_offset_size(), planter.row_active_size()});
  leftmost_row_ = -1;
  rightmost_row_ = -1;
  for (int row = 0; row < rows; ++row) {
    if (!planter.row_active(row)) continue;
    const float position = planter.row_y_offset(row);
    // On equal positions the leftmost keeps the first row and the rightmost takes the last: -2,
    // -2, 2, 2 gives rows 0 and 3. Without an active row both stay -1.
    if (leftmost_row_ < 0 || position < planter.row_y_offset(leftmost_row_)) leftmost_row_ = row;
    if (rightmost_row_ < 0 || position >= planter.row_y_offset(rightmost_row_)) rightmost_row_ = row;
  }
}

int PlanterDiagram::row_count() const {
  if (row_count_override_ > 0) return row_count_override_;
  // Limited before the cast, so a huge unsigned count cannot turn negative.
  return static_cast<int>(std::min<uint32_t>(config_.config().planter().num_rows(), INT_MAX));
}

int PlanterDiagram::frame_type() const {
  if (frame_type_override_ >= 0) return frame_type_override_;
  const veltrin::config::PlanterConfig& config = config_.config();
  return sidedress_ ? config.sidedress().frame_type() : config.planter().frame_type();
}

// The planter's hitch type comes from the tractor settings, but the sidedress one sits beside its
// frame type.
int PlanterDiagram::hitch_type() const {
  if (hitch_type_override_ >= 0) return hitch_type_override_;
  const veltrin::config::PlanterConfig& config = config_.config();
  return sidedress_ ? config.sidedress().hitch_type() : config.tractor().hitch_type();
}

int PlanterDiagram::rows_to_draw() const { return std::clamp(row_count(), 0, kDiagramRows); }

// The width before scaling, at least 200. For frame type 0, 16 rows take 480 units, or 608 with
// the tractor; for type 1 they take 320 or 400. At true positions the row furthest from the centre
// sets both halves, so the drawing stays centred.
double PlanterDiagram::natural_width() const {
  const int rows = rows_to_draw();
  double width = 200;
  if (true_positions_) {
    double widest = 0;
    for (int row = 0; row < rows; ++row) widest = std::max(widest, std::fabs(row_lateral_units(config_.config(), row)));
    width = widest * 2 + 20 + 41.666666666666664;
  } else if (frame_type() == 1) {
    width = rows * (show_tractor_ ? 25 : 20);
  } else if (frame_type() >= 0 && frame_type() <= 3) {
    width = rows * (show_tractor_ ? 38 : 30);
  }
  return std::max(width, 200.0);
}

// 16 rows in 480 units leave 160 for 15 gaps, about 10.67 each. A single row has no gap, and
// returning early avoids dividing by zero.
double PlanterDiagram::row_gap() const {
  const int rows = rows_to_draw();
  if (rows <= 1) return 0;
  return (natural_width() - 20.0 * rows) / (rows - 1);
}

// Rows outside the last draw give a default Point.
Point PlanterDiagram::row_position(int row) const {
  if (row < 0 || row >= drawn_rows_) return {};
  return row_position_[static_cast<std::size_t>(row)];
}

void PlanterDiagram::use_pixel_frame(cairo_t* cr) const { cairo_set_matrix(cr, &pixel_matrix_); }

void PlanterDiagram::draw(cairo_t* cr, int x, int y, int width, int height) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  // Cleared before anything else, so a draw that ends early reports no rows, labels or letters.
  drawn_rows_ = 0;
  drawn_labels_.clear();
  drawn_letters_.clear();

  const double natural = natural_width();
  const int frame = frame_type();
  // Only ever shrinks: a diagram narrower than the rectangle keeps scale 1.
  double s = natural > width ? width / natural : 1.0;
  double origin_x = x + width / 2.0;
  double origin_y = 0;
  if (show_labels_) {
    const int label_rows =
        product_sections_ ? static_cast<int>(section_label_rows(config_, true, rows_to_draw()).size()) : 2;
    // Height 300 with two label rows leaves 234 pixels, so s is at most 0.9. The front line then
    // lies 144 pixels below y, and any spare height is split evenly above and below.
    const double room = height - kLabelRowPixels * label_rows;
    if (s * kDiagramHeight > room) s = room / kDiagramHeight;
    origin_y = y + s * kDiagramHeight * 16 / 26 + (height - (s * kDiagramHeight + kLabelRowPixels * label_rows)) / 2;
  } else {
    if (show_tractor_) {
      // Replaces the scale found above, since the tractor view sets aside 60 or 90 pixels of
      // width.
      const double used_width = width - (frame != 0 ? 90 : 60);
      s = natural > used_width ? used_width / natural : 1.0;
    }
    const double used_height = show_tractor_ && sidedress_ ? height - 30 : height;
    if (s * kDiagramHeight > used_height) s = used_height / kDiagramHeight;
    origin_y = y + s * kDiagramHeight * 16 / 26 + (height - s * kDiagramHeight) / 2;
    if (show_tractor_ && frame != 0) origin_x += 15;
  }
  // A rectangle with no room leaves the context as it was.
  if (!(s > 0)) return;
  scale_ = s;

  cairo_translate(cr, origin_x, origin_y);
  // Taken between translate and scale, so use_pixel_frame returns to the diagram's origin without
  // its scale.
  cairo_get_matrix(cr, &pixel_matrix_);
  cairo_scale(cr, s, s);
  draw_hitch(cr);
  if (frame == 1) {
    draw_dual_front_frame(cr);
  } else {
    draw_single_frame(cr);
  }
  // Set once the frame is drawn; until then row_position answers with the default Point.
  drawn_rows_ = rows_to_draw();
  if (show_labels_) draw_section_labels(cr);
  if (show_tractor_) draw_dimensions(cr);
  cairo_set_matrix(cr, &saved);
}

// Must stay within 160 units ahead of the origin, the part of the 260 that lies above the front
// line. In case 0 the round cap adds 12 to -146 and reaches -158. Other hitch types draw nothing.
void PlanterDiagram::draw_hitch(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  switch (hitch_type()) {
    case 0:
      set_pen(cr, 24, CAIRO_LINE_CAP_ROUND);
      diagram::stroke_line(cr, 0, -146, 0, -116);
      set_pen(cr, 15, CAIRO_LINE_CAP_ROUND);
      diagram::stroke_line(cr, -5, -116, -75, 0);
      diagram::stroke_line(cr, 5, -116, 75, 0);
      disc(cr, 0, -136, 5, 1);
      break;
    case 1:
      set_pen(cr, 4, CAIRO_LINE_CAP_BUTT);
      diagram::stroke_line(cr, -16, -160, -16, -145);
      diagram::stroke_line(cr, 16, -160, 16, -145);
      cairo_set_line_width(cr, 12);
      diagram::stroke_line(cr, -20, -145, 20, -145);
      diagram::stroke_line(cr, 0, -145, 0, 0);
      set_pen(cr, 4, CAIRO_LINE_CAP_ROUND);
      diagram::stroke_line(cr, 0, -55, -95, 0);
      diagram::stroke_line(cr, 0, -55, 95, 0);
      disc(cr, 0, -111, 9, 0);
      // The smaller white disc over the black one leaves a ring 4 units wide.
      disc(cr, 0, -111, 5, 1);
      break;
    case 2:
      set_pen(cr, 20, CAIRO_LINE_CAP_BUTT);
      diagram::stroke_line(cr, -95, -10, 95, -10);
      cairo_set_line_width(cr, 10);
      diagram::stroke_line(cr, -33, -45, -33, 0);
      diagram::stroke_line(cr, 33, -45, 33, 0);
      cairo_set_line_width(cr, 20);
      diagram::stroke_line(cr, 0, -48, 0, 0);
      // An unreadable picture is skipped and the strokes above remain. After painting, black
      // replaces the picture as the source, or later strokes would be drawn with it.
      if (cairo_surface_t* axle = images_.rear_axle()) {
        cairo_set_source_surface(cr, axle, -85, -158);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
      }
      break;
    default:
      break;
  }
}

}  // namespace Gui
