// The base of every dashboard tile. A tile is built once at start-up into
// the tile table, placed by a screen into a cell of a size class, laid out
// from its static tables (tile_text_box_tables.h), refreshed from the GUI
// data model, painted with cairo and touched. A tile of the bottom strip
// (size class 11) also paints a header line with the active hybrid and the
// field name. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "platform/clock_source.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;
typedef struct _GdkEventMotion GdkEventMotion;

namespace Gui {

class SettingButton;
struct SettingButtonDescriptor;
struct TileSettingButtonLayout;
struct TileTextBoxLayout;
struct TileTextBoxFormat;

// The size classes of the cells.
inline constexpr int kLargeTileClass = 0;      // 184 x 180
inline constexpr int kWideTileClass = 1;       // 154 x 84
inline constexpr int kSmallTileClass = 2;      // 71 x 84
inline constexpr int kHalfLargeTileClass = 4;  // 184 x 84
inline constexpr int kSixTileClass = 5;        // 184 x 116
inline constexpr int kTallTileClass = 6;       // 154 x 116
inline constexpr int kCornerTileClass = 7;     // 70 x 84
inline constexpr int kFullMapClass = 8;        // 546 x 370
inline constexpr int kMapTileClass = 9;        // 380 x 372
inline constexpr int kStripCornerClass = 10;   // 70 x 84
inline constexpr int kBottomStripClass = 11;   // 546 x 84 (464 x 84 beside a corner cell)

// The tile rect of a cell: moved 5 right and down, 12 narrower and lower.
inline Rect tile_rect_of_cell(const Rect& cell) { return {cell.x + 5, cell.y + 5, cell.w - 12, cell.h - 12}; }
// The outer rect of a cell's frame: moved 1 right and down, 4 smaller.
inline Rect frame_rect_of_cell(const Rect& cell) { return {cell.x + 1, cell.y + 1, cell.w - 4, cell.h - 4}; }

// The next hybrid of the header lines is chosen at most this often.
inline constexpr int64_t kHeaderHybridPeriodUs = 3'000'000;

// The active hybrid slot of the header lines (0..3, -1 none), one for all
// tiles, with the time of its last change on its clock (at first long
// enough ago for the first refresh to choose).
struct TileHeaderHybrid {
  int32_t index = -1;
  int64_t changed_us = -kHeaderHybridPeriodUs;
  ClockSource* clock = &system_clock_source();
};
TileHeaderHybrid& tile_header_hybrid();
// No hybrid, not chosen yet, paced on `clock`.
void reset_tile_header_hybrid(ClockSource& clock = system_clock_source());

class DashboardButton : public GuiDataSubscriber, public GuiDataConfigBase {
 public:
  // Size class 2, status 1, enabled, framed, no tables, not placed.
  explicit DashboardButton(uint32_t tile_id);
  // Leaves the model's subscriber list.
  ~DashboardButton() override;
  DashboardButton(const DashboardButton&) = delete;
  DashboardButton& operator=(const DashboardButton&) = delete;

  // Nothing until placed; refreshes the header line of a framed tile, then
  // update(data, false).
  void on_gui_data_changed(GuiData data) override;
  // Nothing when both equal the last ones. Otherwise stores them, places
  // the header boxes and, for each box i whose style row holds i, applies
  // every layout entry of the size class (for a class below 1 only the
  // first entry): the entry's rect relative to the tile, cut to it, with
  // its alignment and fonts, then its fixed text when it has one. Setting
  // buttons are initialised from their entries the same way.
  virtual void layout(int size_class, const Rect& rect);
  // Registers with the model for the window with the tile's change masks;
  // nothing in the base.
  virtual void subscribe(GuiData data, int32_t window);
  // Refreshes values, texts and status from the model; force right after
  // the dashboard placed the tile. Nothing in the base.
  virtual void update(GuiData data, bool force);
  // Lays out, fills the tile rect in its status colour, paints the boxes and
  // the setting buttons; returns the status.
  virtual int draw(int32_t window, int size_class, const Rect& rect, cairo_t* cr);
  // draw, then the header line of a framed tile, then the veil of a
  // disabled one; returns what draw returned.
  virtual int draw_framed(int32_t window, int size_class, const Rect& rect, cairo_t* cr);
  // A touch went down on the tile; nothing in the base.
  virtual void press(int32_t window, GtkWidget* widget, GdkEventButton* event);
  // A touch was released on the tile outside any enabled setting button.
  virtual void release(int32_t window, GtkWidget* widget, GdkEventButton* event);
  // A touch was released on setting button `index`; true when handled.
  virtual bool setting_button_released(int32_t window, int index, GtkWidget* widget, GdkEventButton* event);
  virtual void motion(int32_t window, GtkWidget* widget, GdkEventMotion* event);
  // A full placement left the tile out; nothing in the base.
  virtual void hide() {}

  // Puts the tile on a screen: stores window and drawing area, subscribes,
  // clears the framed flag outside class 11, lays out, gives every box the
  // drawing area, refreshes (on_gui_data_changed) and queues a redraw.
  void place(int32_t window, GtkWidget* drawing_area, GuiData data, int size_class, const Rect& rect);
  // Binds the tile to its tables and `count` boxes and configures each box
  // i whose style row holds i (appearance, formats, units, placeholder);
  // the next layout always runs. Nothing when a pointer is null.
  void set_text_boxes(TileTextBoxFormat* rows, TileTextBoxLayout* layouts, TextBox* boxes, int count);
  // Binds the tile to its row of setting buttons; the next layout
  // initialises them. Nothing when a pointer is null.
  void set_setting_buttons(const SettingButtonDescriptor* descriptors, TileSettingButtonLayout* layouts,
                           SettingButton* buttons, int count);

  // What the screens call on the tile whose cell holds the touch. Presses
  // and releases are ignored while a popup is shown; a release goes to the
  // first enabled setting button under the point, then to release when
  // that did not handle it.
  void dispatch_press(GtkWidget* widget, GdkEventButton* event);
  void dispatch_release(GtkWidget* widget, GdkEventButton* event);
  void dispatch_motion(GtkWidget* widget, GdkEventMotion* event);

  void draw_text_boxes(cairo_t* cr);
  void draw_setting_buttons(cairo_t* cr);
  // The frame painter for a rect relative to the tile: empty inner rect,
  // solid, no blink phase.
  void draw_tile_frame_at(cairo_t* cr, const Rect& rect, int status) const;

  // The tile with its frame: x - 5, y - 5, width + 12, height + 12. Nothing
  // without a drawing area.
  void queue_redraw() const;
  // A rect relative to the tile, grown by margin on each side.
  void queue_redraw_rect(const Rect& rect, int margin) const;
  // A change queues the tile with its frame.
  void set_enabled(bool enabled);
  // Forgets the drawing area and the placement.
  void unplace();
  void clear_framed() { framed_ = 0; }

  uint32_t tile_id() const { return tile_id_; }
  int32_t window() const { return window_; }
  bool placed() const { return placed_ != 0; }
  GtkWidget* drawing_area() const { return drawing_area_; }
  const Rect& rect() const { return rect_; }
  int size_class() const { return size_class_; }
  int status() const { return status_; }
  bool enabled() const { return enabled_ != 0; }
  bool framed() const { return framed_ != 0; }
  TextBox& header_field_box() { return header_field_box_; }
  TextBox& header_hybrid_box() { return header_hybrid_box_; }
  int setting_button_count() const { return setting_button_count_; }
  SettingButton* setting_buttons() const { return setting_buttons_; }
  // The tables the boxes were bound to (null before), for tests.
  const TileTextBoxFormat* text_box_rows() const { return rows_; }
  const TileTextBoxLayout* text_box_layouts() const { return layouts_; }
  int text_box_count() const { return box_count_; }
  // The texts with their units of the boxes drawn (not hidden, a rectangle
  // of some size), in box order, separated by " | ".
  std::string shown_texts() const;

 protected:
  void set_status(int status) { status_ = status; }

 private:
  // The hybrid and field of the header line of a framed tile.
  void refresh_header(GuiData data);

  uint32_t tile_id_;
  int32_t window_ = 0;
  int32_t placed_ = 0;
  GtkWidget* drawing_area_ = nullptr;
  Rect rect_;
  int32_t size_class_ = kSmallTileClass;
  int32_t status_ = 1;
  int32_t enabled_ = 1;
  int32_t framed_ = 1;
  TileSettingButtonLayout* setting_layouts_ = nullptr;
  const SettingButtonDescriptor* setting_descriptors_ = nullptr;
  SettingButton* setting_buttons_ = nullptr;
  int32_t setting_button_count_ = 0;
  TileTextBoxLayout* layouts_ = nullptr;
  TileTextBoxFormat* rows_ = nullptr;
  TextBox* boxes_ = nullptr;
  int32_t box_count_ = 0;
  TextBox header_field_box_;
  TextBox header_hybrid_box_;
  // The model the tile subscribed to, left at destruction.
  GuiData subscribed_data_;
};

}  // namespace Gui
