// What the test stand's configuration screen and its run edit screen
// share: the standard memos, brush
// settings and disks, the list rows built from them and from the customer
// list, and Clear All's question by meter type. GTK thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "config/test_stand/test_stand_settings.h"
#include "gui/test_stand_report/cx_ultra_text.h"

namespace Gui {

class SelectionWindow;

inline constexpr int kCxRowNumbers = 54;

std::span<const char* const> calvex_ultra_memos();
std::span<const char* const> calvex_ultra_brushes();
std::span<const char* const> calvex_ultra_disks();

// The meter's own setting: Singulator for meter type 1, Disk for 2, Plate
// for 4, else Brush.
enum class CxMeterSetting { kBrush, kSingulator, kDisk, kPlate };
CxMeterSetting cx_meter_setting(uint32_t meter_type);

// Clear All's question for the meter type (untranslated).
const char* calvex_ultra_clear_all_question(uint32_t meter_type);

// Rows of the texts, then "Other" when asked; the text equal to current
// is selected, else "Other" when there.
void add_cx_text_rows(SelectionWindow& editor, std::span<const char* const> texts, const std::string& current,
                      bool other);
// The translated standard memos, "Other", "None"; selected: the memo's
// row, else "Other" for another text, else "None".
void add_cx_memo_rows(SelectionWindow& editor, const std::string& memo);
// "1" to "54", "None"; selected: the number the row text reads, else "None".
void add_cx_row_number_rows(SelectionWindow& editor, const std::string& row);
// Each customer of the list once, then "Other" when asked, then "None";
// selected: the current customer's row, else "Other" (when there) for a
// customer not listed, else "None".
void add_cx_customer_rows(SelectionWindow& editor, const veltrin::config::CalvexUltraCustomers& customers,
                          const std::string& customer, bool other);
// The customer's planters as add_cx_customer_rows lists customers.
void add_cx_planter_rows(SelectionWindow& editor, const veltrin::config::CalvexUltraCustomers& customers,
                         const std::string& customer, const std::string& planter, bool other);

}  // namespace Gui
