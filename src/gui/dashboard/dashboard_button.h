// The base of every dashboard tile. A tile is built once at start-up, is
// laid out for a size class and a tile rectangle, and places its text boxes
// from its two static tables (tile_text_box_tables.h). GTK thread only.
#pragma once

#include <cstdint>

#include "gui/screen_base/gui_data_subscriber.h"
#include "gui/widgets/rect.h"

namespace Gui {

class TextBox;
struct TileTextBoxLayout;
struct TileTextBoxRow;

class DashboardButton : public GuiDataSubscriber, public GuiDataConfigBase {
 public:
  explicit DashboardButton(uint32_t tile_id);
  DashboardButton(const DashboardButton&) = delete;
  DashboardButton& operator=(const DashboardButton&) = delete;

  // Nothing yet: no tile refreshes from the model so far.
  void on_gui_data_changed(GuiData data) override;

  // Nothing when both equal the last ones. Otherwise stores them and, for
  // each box i whose row id is i, applies every layout entry of the size
  // class (for a class of 0 or less only the first entry): the entry's
  // rectangle relative to the tile, cut to it, with its alignment and
  // fonts, then its fixed text when it has one.
  virtual void layout(int size_class, const Rect& rect);

  // Binds the tile to its tables and `count` boxes and configures each box
  // i whose row id is i (appearance, formats, units, placeholder); the next
  // layout always runs. Nothing when a pointer is null. The tables' texts
  // keep their translations.
  void set_text_boxes(TileTextBoxRow* rows, TileTextBoxLayout* layouts, TextBox* boxes, int count);

  uint32_t tile_id() const { return tile_id_; }
  int size_class() const { return size_class_; }
  const Rect& rect() const { return rect_; }

 private:
  uint32_t tile_id_;
  Rect rect_;
  int size_class_ = 2;
  TileTextBoxRow* rows_ = nullptr;
  TileTextBoxLayout* layouts_ = nullptr;
  TextBox* boxes_ = nullptr;
  int box_count_ = 0;
};

}  // namespace Gui
