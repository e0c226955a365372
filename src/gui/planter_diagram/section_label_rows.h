// The section of each row that the planter diagram labels, one list per
// label row: the swath and the drive sections, or each shown fertility
// product's sections; and the label text of a section.
#pragma once

#include <string>
#include <vector>

namespace veltrin::config {
class ConfigRef;
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

struct SectionLabelRow {
  enum class Kind { kSwath, kDrive, kProduct };

  Kind kind = Kind::kSwath;
  int product = -1;
  // Per row; a negative entry names no section.
  std::vector<int> sections;
};

// Without product_sections the swath and the drive sections; otherwise a
// row for each of products 0 and 1 that is shown. `rows` is the planter's
// row count, for the lists built per row.
std::vector<SectionLabelRow> section_label_rows(const veltrin::config::ConfigRef& config, bool product_sections,
                                                int rows);

// The translated label of section on label row `row`, shortened when the
// box is narrow; empty when the section gets no label.
std::string section_label_text(const veltrin::config::PlanterConfig& config, const SectionLabelRow& row, int section,
                               bool narrow);

}  // namespace Gui
