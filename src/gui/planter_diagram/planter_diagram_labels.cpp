// The section labels under (and on a dual-front frame above) the rows.
#include <algorithm>
#include <cmath>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/crops/hybrid_labels.h"
#include "gui/planter_diagram/diagram_paths.h"
#include "gui/planter_diagram/diagram_rows.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "gui/planter_diagram/section_label_rows.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

// Distance between label rows in pixels; with a height of 28 it leaves 5 pixels between them.
constexpr int kLabelStep = 33;
constexpr int kLabelHeight = 28;
// Boxes narrower than this many pixels ask for the short text.
constexpr double kNarrowLabel = 70;

// Rows in left-to-right order with one section value.
struct LabelRun {
  // Left edges of the run's first and last row, in unscaled diagram units.
  int first_x;
  int last_x;
  int section;
};

}  // namespace

// Needs the positions stored by draw_row_unit, so the rows must be drawn first. Each list is cut
// into runs of neighbouring rows with the same section, and each run becomes one box.
void PlanterDiagram::draw_section_labels(cairo_t* cr) {
  const veltrin::config::PlanterConfig& config = config_.config();
  const bool dual_front = frame_type() == 1;
  const std::vector<SectionLabelRow> label_rows = section_label_rows(config_, product_sections_, drawn_rows_);
  cairo_save(cr);
  use_pixel_frame(cr);
  for (std::size_t label_row = 0; label_row < label_rows.size(); ++label_row) {
    const SectionLabelRow& list = label_rows[label_row];
    // A configured list can be shorter than the number of drawn rows; rows past its end get no
    // label.
    const int taken = std::min(drawn_rows_, static_cast<int>(list.sections.size()));
    // Both exit lines apart on a dual-front frame; elsewhere every row at once.
    for (int exit_line = 1; exit_line <= (dual_front ? 2 : 1); ++exit_line) {
      std::vector<int> rows;
      for (int row = 0; row < taken; ++row) {
        if (!dual_front || row_exit_line(config, row) == exit_line) rows.push_back(row);
      }
      std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return row_position(a).x < row_position(b).x; });
      std::vector<LabelRun> runs;
      for (int row : rows) {
        const int section = list.sections[static_cast<std::size_t>(row)];
        const int x = row_position(row).x;
        // Only neighbours join: sections 0, 0, 1, 0 make three runs, and section 0 is labelled
        // twice.
        if (!runs.empty() && runs.back().section == section) {
          runs.back().last_x = x;
        } else {
          runs.push_back({x, x, section});
        }
      }
      // Further label rows stack away from the planter, upwards above it and downwards below it.
      // With sidedress both exit lines are labelled below.
      const bool above = dual_front && !sidedress_ && rear_exit_line(config) != exit_line;
      const double y = above ? -107 * scale_ - kLabelStep * static_cast<double>(label_row)
                             : 105 * scale_ + kLabelStep * static_cast<double>(label_row);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        // The smaller distance to a neighbouring run, measured between left edges, widens the box
        // by a quarter on each side. A run from 100 to 200 with a gap of 40 starts at 90. A lone
        // run has no neighbour, and its infinite gap becomes 0.
        double gap = std::numeric_limits<double>::infinity();
        if (i + 1 < runs.size()) gap = runs[i + 1].first_x - runs[i].last_x;
        if (i > 0) gap = std::min<double>(gap, runs[i].first_x - runs[i - 1].last_x);
        if (std::isinf(gap)) gap = 0;
        const double x = (runs[i].first_x - gap / 4) * scale_;
        const double width = (runs[i].last_x - runs[i].first_x + diagram::kRowWidth + gap / 2) * scale_;
        const std::string text = section_label_text(config, list, runs[i].section, width < kNarrowLabel);
        // Skipped only now, because a run without a label still limits the width of its
        // neighbours.
        if (text.empty()) continue;
        const RgbColor background = list.kind == SectionLabelRow::Kind::kProduct
                                        ? veltrin::config::product_colors(list.product).background
                                        : RgbColor{1, 1, 1};
        const Rect rect{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)),
                        static_cast<int32_t>(std::lround(width)), kLabelHeight};
        const TextArg label(text.c_str());
        draw_label(cr, &rect, 1, &label, kAlignLeft, 12, 10, background, RgbColor{0, 0, 0});
        drawn_labels_.push_back({rect, text, background});
      }
    }
  }
  cairo_restore(cr);
}

}  // namespace Gui
