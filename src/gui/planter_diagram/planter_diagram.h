// The drawing of tractor hitch, planter toolbar, row units and gauge wheels
// that setup screens place in a rectangle of their own: optionally with the
// dimension letters A to E of the geometry screens, the rows at their true
// lateral positions, row numbers and section labels, or the end rows marked.
// It reads the planter configuration it is given. GTK thread only; drawing
// happens inside the owning screen's expose handler.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/change_set/config_ref.h"
#include "gui/planter_diagram/diagram_images.h"
#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

inline constexpr int kDiagramRows = 54;

// One section label of the last draw, in device pixels relative to the
// diagram's origin.
struct DiagramLabel {
  Rect rect;
  std::string text;
  RgbColor background;
};

class PlanterDiagram {
 public:
  PlanterDiagram(bool show_labels, bool show_tractor, bool true_positions, bool mark_end_rows, bool product_sections);
  ~PlanterDiagram() = default;
  PlanterDiagram(const PlanterDiagram&) = delete;
  PlanterDiagram& operator=(const PlanterDiagram&) = delete;

  // Stores the configuration, clears the overrides and updates.
  void set_configuration(const veltrin::config::ConfigRef& config);
  // Recomputes the leftmost and rightmost active rows.
  void update();
  void draw(cairo_t* cr, int x, int y, int width, int height);

  // Above 0: the drawn row count. 0 or more: the frame or hitch type.
  void set_row_count_override(int rows) { row_count_override_ = rows; }
  void set_frame_type_override(int frame_type) { frame_type_override_ = frame_type; }
  void set_hitch_type_override(int hitch_type) { hitch_type_override_ = hitch_type; }
  // The sidedress frame and hitch types, rows drawn as knife lines.
  void set_sidedress(bool on) { sidedress_ = on; }

  int row_count() const;
  int frame_type() const;
  int hitch_type() const;
  // In diagram units.
  double natural_width() const;

  int leftmost_row() const { return leftmost_row_; }
  int rightmost_row() const { return rightmost_row_; }
  // Device pixels per diagram unit of the last draw.
  double scale() const { return scale_; }
  // The rows drawn by the last draw, their top-left corners in diagram units.
  int drawn_rows() const { return drawn_rows_; }
  Point row_position(int row) const;
  // What the last draw put on the screen besides the frame.
  const std::vector<DiagramLabel>& drawn_labels() const { return drawn_labels_; }
  const std::string& drawn_letters() const { return drawn_letters_; }

 private:
  // Rows drawn at most: the row count within 0..54.
  int rows_to_draw() const;
  // Gap between neighbouring row units in the evenly spaced layouts.
  double row_gap() const;
  bool rows_at_true_positions() const { return true_positions_ && !sidedress_; }
  // Diagram units to device pixels relative to the origin.
  void use_pixel_frame(cairo_t* cr) const;

  void draw_hitch(cairo_t* cr);
  void draw_single_frame(cairo_t* cr);
  void draw_dual_front_frame(cairo_t* cr);
  void draw_true_position_rows(cairo_t* cr);
  void draw_row_unit(cairo_t* cr, int row, double x, double y);
  void draw_row_number(cairo_t* cr, int row, double x, double y);
  void draw_tyre(cairo_t* cr, double x, double y);
  void draw_section_labels(cairo_t* cr);
  void draw_dimensions(cairo_t* cr);
  void draw_dimension(cairo_t* cr, char letter, double x1, double y1, double x2, double y2, double arrow_size);

  veltrin::config::ConfigRef config_;
  int32_t row_count_override_ = -1;
  int32_t frame_type_override_ = -1;
  int32_t hitch_type_override_ = -1;
  int32_t leftmost_row_ = -1;
  int32_t rightmost_row_ = -1;
  bool show_tractor_;
  bool true_positions_;
  bool show_labels_;
  bool mark_end_rows_;
  bool sidedress_ = false;
  double scale_ = 1;
  bool product_sections_;
  std::array<Point, kDiagramRows> row_position_{};
  int drawn_rows_ = 0;
  cairo_matrix_t pixel_matrix_{};
  DiagramImages images_;
  std::vector<DiagramLabel> drawn_labels_;
  std::string drawn_letters_;
};

}  // namespace Gui
