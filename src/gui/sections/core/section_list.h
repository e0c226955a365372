// The panels of a screen area: the list collects the sections of its
// producers at every refresh, packs them left to right into rows inside its
// area (a row breaks before a section that does not fit, unless the row is
// still empty), shows the rows from first_row on, draws them with white
// separator lines and hands a press to the section under it. The area is
// redrawn only when the placement or the totals change; a section keeps its
// rectangle while it stays where it was. A member of the owning screen. GTK
// thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/widgets/rect.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class Section;
class SectionProducer;

// Bits of the separators setting.
inline constexpr int32_t kSectionLinesBetweenColumns = 0x1;
inline constexpr int32_t kSectionLinesBetweenRows = 0x2;

class SectionList {
 public:
  // clamp_first_row 1 pulls first_row back when the rows shrink below it.
  SectionList(int32_t separators, int32_t clamp_first_row);
  ~SectionList();
  SectionList(const SectionList&) = delete;
  SectionList& operator=(const SectionList&) = delete;

  // Appended after the others; the list owns it.
  void add_producer(std::unique_ptr<SectionProducer> producer);
  // No layout.
  void set_area(GtkWidget* widget, const Rect& area);
  // Every producer's update then produce, in order, then layout.
  void update(GuiData data);
  void layout();
  void draw(cairo_t* cr);
  // Screen coordinates; the first visible section holding the point (edges
  // included) gets it relative to its origin.
  void press(int32_t x, int32_t y);

  bool can_scroll_up() const { return first_row_ > 0; }
  bool is_overflowing() const { return overflow_ != 0; }
  void scroll_up();
  void scroll_down();
  void scroll_to_top();
  // Makes the row holding the section the first; nothing for a section not
  // in the list.
  void scroll_to(const Section* section);
  // The drawn texts of every section's boxes, in list order, those scrolled
  // out of view included (append_shown_text).
  void collect_shown_texts(std::vector<std::string>* texts) const;
  // Deletes the producers and forgets every section.
  void clear();

  int32_t first_row() const { return first_row_; }
  int32_t row_count() const { return row_count_; }
  int32_t total_height() const { return total_height_; }
  int32_t total_width() const { return total_width_; }
  const Rect& area() const { return area_; }
  const std::vector<Section*>& sections() const { return sections_; }
  const std::vector<Section*>& visible() const { return visible_; }

 private:
  struct Totals {
    int32_t height = 0;
    int32_t width = 0;
  };

  // One pass of the packing from first_row_ into placed_.
  Totals place();
  void draw_separators(cairo_t* cr, const Section& section) const;

  int32_t first_row_ = 0;
  int32_t row_count_ = 0;
  int32_t overflow_ = 0;
  int32_t total_height_ = 0;
  int32_t total_width_ = 0;
  std::vector<Section*> sections_;
  std::vector<Section*> visible_;
  std::vector<Section*> placed_;
  std::vector<std::unique_ptr<SectionProducer>> producers_;
  GtkWidget* widget_ = nullptr;
  Rect area_;
  int32_t separators_;
  int32_t clamp_first_row_;
};

}  // namespace Gui
