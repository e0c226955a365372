/*
 * Fills selection windows with the test stand's standard texts, row numbers, customers and
 * planters, and picks the row to highlight. The row builders note row_count() just before adding a
 * row, because that count is the index the new row will get. Lists ending in "None" share one rule
 * for a current text that matches no row. The meter type is reduced to one setting first, and the
 * Clear All question follows from that.
 */
#include "gui/test_stand/calvex_ultra_choices.h"

#include <cstdlib>

#include "gui/selection_window/selection_window.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr const char* kCxChoiceMemos[] = {"Pretest", "Calibrated"};
constexpr const char* kCxChoiceBrushes[] = {"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"};
constexpr const char* kCxChoiceDisks[] = {"852434", "852435", "852436", "852437"};

// Adds "Other" (when asked) and "None", then selects the chosen row, or
// "Other" for a current text not listed, or "None" for an empty one.
void finish_cx_name_rows(SelectionWindow& editor, int chosen, bool current_empty, bool other) {
  const int other_row = editor.row_count();
  if (other) editor.add_item(translate("Other"));
  const int none_row = editor.row_count();
  editor.add_item(translate("None"));
  // With the two memos listed, "Other" is row 2 and "None" row 3: an unlisted memo selects 2, an
  // empty one 3. Without "Other", an unlisted text also falls to "None".
  if (chosen < 0) chosen = other && !current_empty ? other_row : none_row;
  editor.select_row(chosen);
}

}  // namespace

std::span<const char* const> calvex_ultra_memos() { return kCxChoiceMemos; }
std::span<const char* const> calvex_ultra_brushes() { return kCxChoiceBrushes; }
std::span<const char* const> calvex_ultra_disks() { return kCxChoiceDisks; }

// Values outside 1, 2 and 4, such as 0 or 3, count as a brush meter, so an unknown type still gets
// a setting and a question.
CxMeterSetting cx_meter_setting(uint32_t meter_type) {
  switch (meter_type) {
    case 1:
      return CxMeterSetting::kSingulator;
    case 2:
      return CxMeterSetting::kDisk;
    case 4:
      return CxMeterSetting::kPlate;
    default:
      return CxMeterSetting::kBrush;
  }
}

const char* calvex_ultra_clear_all_question(uint32_t meter_type) {
  switch (cx_meter_setting(meter_type)) {
    case CxMeterSetting::kSingulator:
      return "Proceed with clearing the following parameters: Customer, Planter, Memo, Row Number, Seeds, and "
             "Singulator Setting?";
    case CxMeterSetting::kDisk:
      return "Proceed with clearing the following parameters: Customer, Planter, Memo, Row Number, Seeds, and "
             "Disk Setting?";
    case CxMeterSetting::kPlate:
      return "Proceed with clearing the following parameters: Customer, Planter, Memo, Row Number, Seeds, and "
             "Plate Setting?";
    // Brush leaves the switch for the return below, which also gives the function a result for a
    // value outside the enum.
    case CxMeterSetting::kBrush:
      break;
  }
  return "Proceed with clearing the following parameters: Customer, Planter, Memo, Row Number, Seeds, and "
         "Brush Setting?";
}

// Texts are compared and shown untranslated, and there is no "None" row. An empty current text
// therefore selects "Other" when that is asked for; without it and without a match, no row is
// selected here.
void add_cx_text_rows(SelectionWindow& editor, std::span<const char* const> texts, const std::string& current,
                      bool other) {
  int selected = -1;
  for (const char* text : texts) {
    if (current == text) selected = editor.row_count();
    editor.add_item(text);
  }
  if (other) {
    if (selected < 0) selected = editor.row_count();
    editor.add_item(translate("Other"));
  }
  if (selected >= 0) editor.select_row(selected);
}

void add_cx_memo_rows(SelectionWindow& editor, const std::string& memo) {
  int chosen = -1;
  for (const char* standard : kCxChoiceMemos) {
    // The memo is compared with the translated text, so one stored in the wording of another
    // language is treated as "Other".
    if (memo == translate(standard)) chosen = editor.row_count();
    editor.add_item(translate(standard));
  }
  finish_cx_name_rows(editor, chosen, memo.empty(), true);
}

void add_cx_row_number_rows(SelectionWindow& editor, const std::string& row) {
  // atoi gives 0 for text that does not start with a number, which lands on "None". "12" selects
  // row 11; "0" and "55" select row 54, the "None" row.
  const int number = row.empty() ? 0 : std::atoi(row.c_str());
  for (int r = 1; r <= kCxRowNumbers; ++r) editor.add_item(std::to_string(r).c_str());
  editor.add_item(translate("None"));
  editor.select_row(number >= 1 && number <= kCxRowNumbers ? number - 1 : kCxRowNumbers);
}

void add_cx_customer_rows(SelectionWindow& editor, const veltrin::config::CalvexUltraCustomers& customers,
                          const std::string& customer, bool other) {
  std::string previous;
  int chosen = -1;
  for (const auto& entry : customers) {
    const std::string name = cx_fixed_text(entry.customer_name);
    // A repeat is dropped only when it follows its twin, so the list must keep a customer's
    // entries together: A, A, B gives two rows, but A, B, A gives three. Entries without a name
    // are passed over and do not break a run.
    if (name.empty() || name == previous) continue;
    previous = name;
    if (name == customer) chosen = editor.row_count();
    editor.add_item(name.c_str());
  }
  finish_cx_name_rows(editor, chosen, customer.empty(), other);
}

void add_cx_planter_rows(SelectionWindow& editor, const veltrin::config::CalvexUltraCustomers& customers,
                         const std::string& customer, const std::string& planter, bool other) {
  int chosen = -1;
  for (const auto& entry : customers) {
    // Names must match exactly. Each matching entry with a planter name gives a row, with no check
    // for repeats.
    if (cx_fixed_text(entry.customer_name) != customer) continue;
    const std::string name = cx_fixed_text(entry.planter_name);
    if (name.empty()) continue;
    if (name == planter) chosen = editor.row_count();
    editor.add_item(name.c_str());
  }
  finish_cx_name_rows(editor, chosen, planter.empty(), other);
}

}  // namespace Gui
