/*
 * Holds the list of runs chosen for printing and draws it as one page, for the preview and for any
 * other cairo context. Test numbers identify the runs: adding skips a listed number, while
 * updating and deleting ignore an unlisted one. Methods that alter the list end in
 * notify_changed(), which stamps it and posts a packet. Drawing loads the logo on first use, then
 * hands a copy of the runs and the settings to the page functions for the chosen format.
 */
#include "gui/test_stand_report/cx_ultra_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "debuglog/debug_log.h"
#include "gui/test_stand_report/cx_ultra_report_pages.h"
#include "gui/test_stand_report/cx_ultra_text.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "platform/local_time.h"
#include "platform/log_format.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr uint8_t kSummaryPrintFormat = 1;
constexpr int kSummaryEntries = 14;
constexpr int kFullEntries = 4;
constexpr int kPreviewUnitsPerInch = 38;
constexpr const char* kCxLogoPath = "./images/VeltrinLogo.png";

void post_print_changed() {
  // The packet carries nothing but its identifier, so a receiver has to read the list itself.
  auto* packet = static_cast<int32_t*>(ThreadComm::gui_in_alloc(sizeof(int32_t)));
  *packet = GUI_DATA_IN_CXULTRA_PRINT_CHANGED;
  ThreadComm::gui_in_post(packet);
}

bool report_name_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

// The caller's first argument is the time, because DLOG_TS leads the format string. Arguments are
// evaluated only while the option is on, so they must have no needed side effects.
#define CX_PRINT_DEBUG(...)                                                       \
  do {                                                                            \
    if (opt::d_cxultra_print) debug_printf(DLOG_TS "CXUltraPrint: " __VA_ARGS__); \
  } while (0)

CXUltraPrint::~CXUltraPrint() {
  if (logo_ != nullptr) cairo_surface_destroy(logo_);
}

int CXUltraPrint::tests_per_page() const {
  return settings_.print_format == kSummaryPrintFormat ? kSummaryEntries : kFullEntries;
}

void CXUltraPrint::notify_changed() {
  // Stamped before posting, so whoever reacts to the packet finds the new stamp.
  get_monotonic_timeval(&change_stamp_);
  post_print_changed();
}

std::vector<CalvexUltraTestRecord>::iterator CXUltraPrint::find_test(uint32_t test_number) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [test_number](const CalvexUltraTestRecord& entry) { return entry.test_number == test_number; });
}

void CXUltraPrint::update_config(const veltrin::config::CalvexUltraSettings& settings) {
  settings_ = settings;
  // The stamp follows the list, not the settings: if all runs still fit, nothing is posted. Going
  // from 14 summary entries to the full format keeps the first 4.
  if (entries_.size() <= limit()) return;
  CX_PRINT_DEBUG("dropping %zu tests beyond the page limit\n", get_current_time_us(), entries_.size() - limit());
  entries_.resize(limit());
  notify_changed();
}

void CXUltraPrint::update_test(const CalvexUltraTestRecord& record) {
  const auto same = find_test(record.test_number);
  // An equal record returns early, so repeated identical updates cause no packets.
  if (same == entries_.end() || *same == record) return;
  CX_PRINT_DEBUG("updating test %u, population %.0f -> %.0f\n", get_current_time_us(), record.test_number,
                 same->population, record.population);
  *same = record;
  notify_changed();
}

int CXUltraPrint::add_test(const CalvexUltraTestRecord& record) {
  if (find_test(record.test_number) != entries_.end()) return 0;
  CX_PRINT_DEBUG("adding test %u, population %.0f\n", get_current_time_us(), record.test_number, record.population);
  entries_.push_back(record);
  notify_changed();
  return 1;
}

void CXUltraPrint::delete_test(int32_t test_number) {
  const auto same = find_test(static_cast<uint32_t>(test_number));
  if (same == entries_.end()) return;
  CX_PRINT_DEBUG("deleting test %d\n", get_current_time_us(), test_number);
  entries_.erase(same);
  notify_changed();
}

void CXUltraPrint::remove_test(int32_t index) {
  if (index < 0 || index >= test_count()) return;
  const auto at = entries_.begin() + index;
  CX_PRINT_DEBUG("removing test %u, population %.0f\n", get_current_time_us(), at->test_number, at->population);
  entries_.erase(at);
  notify_changed();
}

int CXUltraPrint::clear_tests() {
  if (entries_.empty()) return 0;
  CX_PRINT_DEBUG("clearing %zu tests\n", get_current_time_us(), entries_.size());
  entries_.clear();
  notify_changed();
  return 1;
}

std::string cx_ultra_report_name(const std::vector<CalvexUltraTestRecord>& entries, const std::tm& today) {
  char text[64];
  if (entries.empty()) {
    std::snprintf(text, sizeof text, "CalvexUltra_%04d%02d%02d", today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    return text;
  }
  const CalvexUltraTestRecord& first = entries.front();
  std::string customer = Gui::cx_fixed_text(first.customer_name);
  // Characters other than ASCII letters and digits become spaces first, so that those at either
  // end can be trimmed before the inner ones turn into underscores. "A&B Farm." becomes "A B Farm"
  // and then "A_B_Farm"; with row "3" and test 12 the result is "A_B_Farm_Row3_Run0012_".
  std::replace_if(
      customer.begin(), customer.end(), [](char c) { return !report_name_char(c); }, ' ');
  const auto begin = customer.find_first_not_of(' ');
  // A name with no usable character becomes empty, and its part is then left out.
  customer =
      begin == std::string::npos ? std::string() : customer.substr(begin, customer.find_last_not_of(' ') - begin + 1);
  std::replace(customer.begin(), customer.end(), ' ', '_');
  std::string name;
  if (!customer.empty()) name = customer + "_";
  std::string row = Gui::cx_fixed_text(first.row);
  if (!row.empty()) {
    std::replace_if(
        row.begin(), row.end(), [](char c) { return !report_name_char(c); }, '_');
    name += "Row" + row + "_";
  }
  std::snprintf(text, sizeof text, "Run%04u_", first.test_number);
  return name + text;
}

std::string CXUltraPrint::file_name() const {
  const std::time_t now = static_cast<std::time_t>(get_current_time_us() / 1000000);
  std::tm today{};
  local_time(now, &today);
  return cx_ultra_report_name(entries_, today);
}

void CXUltraPrint::check_test(CalvexUltraTestRecord* record) const {
  CX_PRINT_DEBUG("drawing test %u\n", get_current_time_us(), record->test_number);
  if (record->population < 0.001) {
    CX_PRINT_DEBUG("test %u has population %f\n", get_current_time_us(), record->test_number, record->population);
  }
}

void CXUltraPrint::draw_preview(cairo_surface_t* surface) {
  if (surface == nullptr) return;
  cairo_t* cr = cairo_create(surface);
  draw(cr, kPreviewUnitsPerInch);
  cairo_destroy(cr);
}

void CXUltraPrint::draw(cairo_t* cr, int units_per_inch) {
  if (!logo_loaded_) {
    // Set before the attempt, so a missing image is not looked for again on each redraw.
    logo_loaded_ = true;
    cairo_surface_t* logo = cairo_image_surface_create_from_png(kCxLogoPath);
    if (cairo_surface_status(logo) == CAIRO_STATUS_SUCCESS) {
      logo_ = logo;
    } else {
      // Cairo returns an error surface rather than null on failure, and that too has to be
      // released.
      cairo_surface_destroy(logo);
    }
  }
  // add_test() does not enforce the page limit, so the surplus is cut here.
  const std::size_t shown = std::min(entries_.size(), limit());
  for (std::size_t i = 0; i < shown; ++i) check_test(&entries_[i]);
  // The report keeps references to this copy and to the settings, so both must outlive the draw
  // call below.
  const std::vector<CalvexUltraTestRecord> page(entries_.begin(), entries_.begin() + static_cast<long>(shown));
  Gui::CxReportPage report{settings_, page, logo_, units_per_inch};
  if (settings_.print_format == kSummaryPrintFormat) {
    Gui::draw_cx_summary_page(cr, report);
  } else {
    Gui::draw_cx_full_page(cr, report);
  }
}
