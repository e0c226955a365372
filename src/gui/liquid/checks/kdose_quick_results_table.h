// The kDose quick test's results table, drawn in its complete and failed
// states: for each listed section or row its rows, pass or fail, and for
// the default, maximum, minimum and closed flow sets the measured rate and
// line pressure, coloured by the test's verdicts; ten rows a page under
// two header rows. GTK thread only (drawing).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gui/widgets/rect.h"

struct KDoseQuickTestRecord;
struct KDoseProductStatus;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class KDoseQuickResultsTable {
 public:
  static constexpr int kRowsPerPage = 10;
  static constexpr int kColumns = 11;
  static constexpr int kGridRows = 12;

  // Sections mode has the "Sect" column 0.
  explicit KDoseQuickResultsTable(bool sections_mode);

  // The cell of column c (0..10) in grid row r (0..11), span columns wide.
  Rect cell(int column, int grid_row, int span = 1) const;
  // The first row of the page for the offset and the rows targeted.
  static int page_start(int offset, int rows_targeted);
  // The data rows the page at offset shows.
  static int rows_on_page(int offset, int rows_targeted);

  // Headers, then the page's rows; the names of the product's rows come
  // from the section of each row in its live status.
  void draw(cairo_t* cr, const KDoseQuickTestRecord& record, const veltrin::config::PlanterConfig& config,
            const KDoseProductStatus& product, bool metric, int offset) const;

  // "1-3, 5": the 1-based rows sharing the row's section, or the row
  // alone when its section is outside the product's sections.
  static std::string section_rows_text(const KDoseProductStatus& product, int row);

 private:
  bool sections_mode_;
  double spacer_;
  double cell_width_;
  double row_height_;
};

}  // namespace Gui
