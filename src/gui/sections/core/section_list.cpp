#include "gui/sections/core/section_list.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <utility>

#include "gui/sections/core/section.h"
#include "gui/sections/core/section_producer.h"

namespace Gui {

SectionList::SectionList(int32_t separators, int32_t clamp_first_row)
    : separators_(separators), clamp_first_row_(clamp_first_row) {}

SectionList::~SectionList() { clear(); }

void SectionList::add_producer(std::unique_ptr<SectionProducer> producer) {
  if (producer != nullptr) producers_.push_back(std::move(producer));
}

void SectionList::set_area(GtkWidget* widget, const Rect& area) {
  widget_ = widget;
  area_ = area;
}

void SectionList::update(GuiData data) {
  sections_.clear();
  for (const std::unique_ptr<SectionProducer>& producer : producers_) {
    producer->update(data);
    producer->produce(sections_);
  }
  layout();
}

namespace {

// The row breaking of the layout: a row ends before a section wider than
// what is left of it, unless the row is still empty.
struct RowWalk {
  int32_t area_width;
  int32_t row = 0;
  int32_t x_offset = 0;
  int32_t remaining = area_width;

  // Before a section of that width; true when it starts a new row.
  bool next(int32_t width) {
    if (width <= remaining || x_offset == 0) return false;
    ++row;
    x_offset = 0;
    remaining = area_width;
    return true;
  }
  void take(int32_t width) {
    x_offset += width;
    remaining -= width;
  }
};

}  // namespace

SectionList::Totals SectionList::place() {
  placed_.clear();
  overflow_ = 0;
  RowWalk walk{area_.w};
  int32_t row_height = 0;
  int32_t y_offset = 0;
  Totals totals;
  for (Section* section : sections_) {
    const int32_t width = section->width();
    if (walk.next(width)) {
      if (walk.row - 1 >= first_row_) y_offset += row_height;
      totals.height += row_height;
      row_height = 0;
    }
    row_height = std::max(row_height, section->height());
    if (y_offset + row_height > area_.h) overflow_ = 1;
    if (walk.row >= first_row_ && y_offset < area_.h) {
      const Rect rect{area_.x + walk.x_offset, area_.y + y_offset, width, section->height()};
      section->set_position(widget_, rect);
      placed_.push_back(section);
    }
    walk.take(width);
    totals.width += width;
  }
  row_count_ = walk.row + 1;
  totals.height += row_height;
  return totals;
}

void SectionList::layout() {
  Totals totals = place();
  if (overflow_ == 0 && first_row_ > 0 && clamp_first_row_ == 1 && first_row_ >= row_count_) {
    first_row_ = row_count_ - 1;
    totals = place();
  }
  if (placed_ == visible_ && totals.height == total_height_ && totals.width == total_width_) return;
  std::swap(visible_, placed_);
  total_height_ = totals.height;
  total_width_ = totals.width;
  if (widget_ != nullptr) gtk_widget_queue_draw_area(widget_, area_.x, area_.y, area_.w, area_.h);
}

void SectionList::draw(cairo_t* cr) {
  cairo_save(cr);
  cairo_rectangle(cr, area_.x, area_.y, area_.w, area_.h);
  cairo_clip(cr);
  for (Section* section : visible_) {
    section->draw(cr);
    if (separators_ != 0 && !section->no_separator()) draw_separators(cr, *section);
  }
  cairo_restore(cr);
}

void SectionList::draw_separators(cairo_t* cr, const Section& section) const {
  const Rect& rect = section.rect();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  if (rect.y > area_.y && (separators_ & kSectionLinesBetweenRows) != 0) {
    cairo_move_to(cr, area_.x, rect.y - 2);
    cairo_line_to(cr, area_.x + area_.w, rect.y - 2);
    cairo_stroke(cr);
  }
  if (rect.x > area_.x && (separators_ & kSectionLinesBetweenColumns) != 0) {
    cairo_move_to(cr, rect.x - 1, rect.y - 1);
    cairo_line_to(cr, rect.x - 1, rect.y - 1 + rect.h);
    cairo_stroke(cr);
  }
}

void SectionList::press(int32_t x, int32_t y) {
  for (Section* section : visible_) {
    const Rect& rect = section->rect();
    if (!rect.holds(x, y)) continue;
    section->press(x - rect.x, y - rect.y);
    return;
  }
}

void SectionList::scroll_up() {
  if (first_row_ <= 0) return;
  --first_row_;
  layout();
}

void SectionList::scroll_down() {
  if (first_row_ + 1 >= row_count_) return;
  ++first_row_;
  layout();
}

void SectionList::scroll_to_top() {
  first_row_ = 0;
  layout();
}

void SectionList::scroll_to(const Section* section) {
  RowWalk walk{area_.w};
  for (const Section* candidate : sections_) {
    walk.next(candidate->width());
    if (candidate == section) {
      if (walk.row == first_row_) return;
      first_row_ = walk.row;
      layout();
      return;
    }
    walk.take(candidate->width());
  }
}

void SectionList::collect_shown_texts(std::vector<std::string>* texts) const {
  for (Section* section : sections_) {
    for (TextBox& box : section->text_boxes()) append_shown_text(box, texts);
  }
}

void SectionList::clear() {
  producers_.clear();
  producers_.shrink_to_fit();
  visible_ = {};
  placed_ = {};
  sections_ = {};
}

}  // namespace Gui
