// The setup/wiring results screen (window 124): the stored wiring record,
// one row per enabled drive motor, then per enabled swath section, ten
// rows a page, each with the rows the configuration expects and the rows
// that reported seed (yellow where the section failed). Up and Down page
// by ten; Enter and Back go back, past the test screen after a run. GTK
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/lintrel/health_check_base/lintrel_results_screen.h"
#include "packets/gui_lintrel_test_records.h"

namespace Gui {

// One listed row: a drive motor (its section index) or a swath section.
struct LintrelWiringRow {
  bool motor = false;
  int index = 0;
};

inline constexpr int kLintrelWiringRowsPerPage = 10;

// The motors whose `enabled` is set, then the enabled swath sections below
// both `swath_section_count` and 54.
std::vector<LintrelWiringRow> lintrel_wiring_rows(const GuiLnmWiringTestRecord& record);
// The first row shown on show: the page of the first failed section when
// the motors passed, else 0.
int lintrel_wiring_first_row(const GuiLnmWiringTestRecord& record, const std::vector<LintrelWiringRow>& rows);

class LintrelWiringTestResultsScreen final : public LintrelResultsScreen {
 public:
  static constexpr int kTestWindow = 123;

  explicit LintrelWiringTestResultsScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void browse_up() override;
  void browse_down() override;

  int first_row() const { return first_row_; }
  const std::vector<LintrelWiringRow>& rows() const { return rows_; }

 private:
  const LintrelWiringSectionResult& section_of(const LintrelWiringRow& row) const;
  void page(int rows);

  GuiLnmWiringTestRecord record_{};
  std::vector<LintrelWiringRow> rows_;
  int first_row_ = 0;
};

}  // namespace Gui
