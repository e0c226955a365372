// The catalogue search of the hybrid edit screen: the results of the
// selected catalogue crop's search for the entered words, nine to a page
// in a 3 by 3 grid above the keyboard, the notice shown instead when there
// is nothing to list, and the Enter and arrow cells that go with them.
// GTK thread only.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/widgets/rect.h"

namespace Gui {

class HybridSearchPanel {
 public:
  static constexpr int kPerPage = 9;
  // The panel above the keyboard, and the keyboard's rectangle below it.
  static constexpr Rect kArea{1, 51, 538, 135};
  static constexpr Rect kKeyboardArea{1, 151, 538, 328};
  // Entries of this many characters or more that match nothing may be
  // added as a custom hybrid.
  static constexpr std::size_t kCustomLength = 4;

  // Selects the first catalogue crop with crop_id; false (and no crop
  // selected) for a negative id, no such crop or no catalogue.
  static bool select_crop(int32_t crop_id);

  // Empty entry, no result, page 0.
  void reset();
  // The entry's words as the selected crop's search.
  void run(const std::string& entry);
  const std::string& entry() const { return entry_; }
  const std::vector<uint32_t>& results() const { return results_; }
  bool too_many() const { return too_many_; }
  int page() const { return page_; }
  // Up only while above page 0; Down without a bound (draw clamps).
  void page_up();
  void page_down() { ++page_; }
  bool up_enabled() const { return page_ > 0; }
  bool down_enabled() const;
  // Enter adds the entry as a custom hybrid: a catalogue, an entry of
  // kCustomLength characters or more, a narrowing word and no result.
  bool offers_custom() const;
  // The Enter cell's text: "Add as\nCustom", nothing, or the result count.
  std::string enter_label() const;
  // The notice shown instead of the grid; null when the grid is shown.
  const char* notice(bool hybrid_word) const;
  // The catalogue position of the result a tap at (x, y) in the panel names
  // on the current page; none outside the panel or past the results. The
  // tap is written to the debug log.
  std::optional<uint32_t> result_at(double x, double y) const;
  // Brings a page past the results back to the last one; true when the
  // page changed. Done before every draw.
  bool clamp_page();
  // The notice or the page's cells.
  void draw(cairo_t* cr, bool hybrid_word) const;

 private:
  std::string entry_;
  std::vector<uint32_t> results_;
  bool too_many_ = true;
  int page_ = 0;
};

}  // namespace Gui
