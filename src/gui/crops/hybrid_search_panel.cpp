/*
 * Runs the catalogue search and turns its result into a page of cells, a notice or an Enter label.
 * The crop and the search text are set through the catalogue's functions, while the panel keeps
 * the entry, the result positions, the too-many mark and the page. A crop has to be selected
 * before run, whose search covers that crop. Because run leaves the page alone and draw is const,
 * clamp_page belongs between them.
 */
#include "gui/crops/hybrid_search_panel.h"

#include <glib.h>

#include "config/catalogues/ryzel_catalogue.h"
#include "debuglog/debug_log.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_arg.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/utf8_prefix.h"

namespace Gui {

namespace {

constexpr int kSearchPanelCellStyle = 11;
constexpr int kSearchPanelFont = 18;
constexpr int kSearchPanelMinFont = 16;
constexpr int kSearchPanelColumns = 3;
// The 12 units held back leave room for margins and gaps of 3: cells are (538 - 12) / 3 = 175 wide
// and (135 - 12) / 3 = 41 high, at steps of 178 and 44.
constexpr int kSearchPanelCellWidth = (HybridSearchPanel::kArea.w - 12) / 3;
constexpr int kSearchPanelCellHeight = (HybridSearchPanel::kArea.h - 12) / 3;
constexpr int kSearchPanelStepX = 178;
constexpr int kSearchPanelStepY = 44;
constexpr Point kSearchPanelFirstCell{4, 54};

// The count in the translated "%u\nfound", or in the English text when the
// translation takes another value.
std::string search_panel_found(std::size_t count) {
  const TextSpec found_text{0, "%u\nfound", nullptr};
  const TextArg translated(found_text.translated());
  // The translated format is used only if the check accepts it for a single unsigned value;
  // otherwise g_strdup_printf could read an argument that was not passed.
  const char* format =
      check_printf_args(nullptr, {{"u"}}, translated) ? found_text.translated() : found_text.untranslated();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  gchar* text = g_strdup_printf(format, static_cast<unsigned>(count));
#pragma GCC diagnostic pop
  std::string found = text;
  g_free(text);
  return found;
}

}  // namespace

bool HybridSearchPanel::select_crop(int32_t crop_id) {
  const uint32_t count = veltrin::config::hybrid_database_crop_count();
  // A negative id starts at the end, so the loop is skipped and the crop cleared.
  uint32_t position = crop_id >= 0 ? 0 : count;
  for (; position < count; ++position) {
    const auto crop = veltrin::config::hybrid_database_crop(position);
    if (crop && crop->id == crop_id) break;
  }
  // A position past the count clears the crop.
  veltrin::config::select_catalogue_crop(position);
  return position < count;
}

void HybridSearchPanel::reset() {
  entry_.clear();
  results_.clear();
  // With no search run yet, this keeps the empty result from passing as a finished search, which
  // would put a count of 0 on Enter.
  too_many_ = true;
  page_ = 0;
}

void HybridSearchPanel::run(const std::string& entry) {
  entry_ = entry;
  veltrin::config::set_hybrid_search_text(entry.c_str());
  veltrin::config::matching_catalogue_hybrids(&results_, &too_many_);
}

void HybridSearchPanel::page_up() {
  if (page_ > 0) --page_;
}

bool HybridSearchPanel::down_enabled() const {
  // Tests the first index of the next page: with 18 results, page 0 finds 9 below 18, while page 1
  // finds 18 not below 18 and turns Down off.
  return static_cast<std::size_t>(page_ + 1) * kPerPage < results_.size();
}

bool HybridSearchPanel::offers_custom() const {
  return veltrin::config::hybrid_database_is_open() && utf8_length(entry_) >= kCustomLength && !too_many_ &&
         results_.empty();
}

std::string HybridSearchPanel::enter_label() const {
  if (offers_custom()) return TextSpec{0, "Add as\nCustom", nullptr}.translated();
  if (too_many_ || !veltrin::config::hybrid_database_is_open()) return "";
  return search_panel_found(results_.size());
}

const char* HybridSearchPanel::notice(bool hybrid_word) const {
  const char* english = nullptr;
  // The order matters: an empty entry is caught before too_many_, which reset also sets, so the
  // plain prompt appears without the remark on too many items.
  if (!veltrin::config::hybrid_database_is_open()) {
    english = hybrid_word ? "The hybrid list could not be loaded" : "The variety list could not be loaded";
  } else if (entry_.empty()) {
    english = hybrid_word ? "To search, please enter the hybrid number below"
                          : "To search, please enter the variety number below";
  } else if (too_many_) {
    english = hybrid_word ? "To search, please enter the hybrid number below\n(Too many matching items)"
                          : "To search, please enter the variety number below\n(Too many matching items)";
  } else if (results_.empty()) {
    english = hybrid_word ? "No hybrids match your search" : "No varieties match your search";
  }
  return english != nullptr ? TextSpec{0, english, nullptr}.translated() : nullptr;
}

std::optional<uint32_t> HybridSearchPanel::result_at(double x, double y) const {
  if (x < kArea.x || x >= kArea.x + kArea.w || y < kArea.y || y >= kArea.y + kArea.h) return std::nullopt;
  const int column = static_cast<int>((x - kArea.x) * kSearchPanelColumns / kArea.w);
  const int row = static_cast<int>((y - kArea.y) * kSearchPanelColumns / kArea.h);
  // The column count doubles as the row count. On page 1 a tap at (200, 120) falls in column 1 and
  // row 1, giving 1 + 3 * (1 + 3 * 1) = 13. The panel is split into even thirds, so a tap in a gap
  // between cells can still name a result.
  const int index = column + kSearchPanelColumns * (row + kSearchPanelColumns * page_);
  debug_printf(DLOG_TS "x: %d, y: %d, r: %d, c: %d, item: %d, count: %d\n", get_current_time_us(), static_cast<int>(x),
               static_cast<int>(y), row, column, index, static_cast<int>(results_.size()));
  if (index < 0 || static_cast<std::size_t>(index) >= results_.size()) return std::nullopt;
  return results_[static_cast<std::size_t>(index)];
}

bool HybridSearchPanel::clamp_page() {
  const auto count = static_cast<int>(results_.size());
  if (page_ * kPerPage < count) return false;
  const int before = page_;
  // The quotient is one page too far when the count is a multiple of 9: 20 results give page 2,
  // but 18 also give 2 and step back to 1. No results give page 0.
  page_ = count / kPerPage;
  if (page_ > 0 && page_ * kPerPage >= count) --page_;
  return page_ != before;
}

void HybridSearchPanel::draw(cairo_t* cr, bool hybrid_word) const {
  if (const char* text = notice(hybrid_word)) {
    const TextArg label(text);
    draw_label(cr, &kArea, 0, &label, kAlignCentre, kSearchPanelFont, kSearchPanelMinFont, kBlack, kWhite);
    return;
  }
  for (int cell = 0; cell < kPerPage; ++cell) {
    const std::size_t index = static_cast<std::size_t>(page_ * kPerPage + cell);
    if (index >= results_.size()) break;
    const auto hybrid = veltrin::config::hybrid_database_hybrid(results_[index]);
    // A position that yields no hybrid leaves its cell blank instead of closing the gap, so the
    // other cells still match result_at.
    if (!hybrid) continue;
    const Rect rect{kSearchPanelFirstCell.x + (cell % kSearchPanelColumns) * kSearchPanelStepX,
                    kSearchPanelFirstCell.y + (cell / kSearchPanelColumns) * kSearchPanelStepY, kSearchPanelCellWidth,
                    kSearchPanelCellHeight};
    draw_button(cr, rect, kSearchPanelCellStyle, 0);
    const std::string name(hybrid->name);
    const TextArg label(TextSpec{0, name.c_str(), nullptr}.translated());
    draw_label(cr, &rect, 0, &label, kAlignCentre, kSearchPanelFont, kSearchPanelMinFont, kBlack, kWhite);
  }
}

}  // namespace Gui
