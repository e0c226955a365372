// One panel of a section list: a rectangle holding the text boxes and
// setting buttons built from two static descriptor tables. The list that
// shows it places it (set_position), draws it and hands it the presses that
// fall inside it. A row of a table whose index differs from its position is
// skipped everywhere. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>

#include "gui/config_screen/setting_button.h"
#include "gui/gui_data/gui_data_subscriber.h"
#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"

typedef struct _GtkWidget GtkWidget;

namespace Gui {

class Section : public GuiDataConfigBase {
 public:
  // The size the section asks of the list; no tables yet.
  Section(int32_t width, int32_t height) : width_(width), height_(height) {}
  // The same with its text-box table installed.
  Section(int32_t width, int32_t height, std::span<const TextBoxDescriptor> text_boxes);
  virtual ~Section() = default;
  Section(const Section&) = delete;
  Section& operator=(const Section&) = delete;

  // Builds one box per row, placed at the row's rectangle moved by the
  // section's origin and cut to its right and bottom edges. The table must
  // outlive the section. Returns the row count.
  virtual int32_t set_text_boxes(std::span<const TextBoxDescriptor> table);
  // The same for the setting buttons.
  virtual int32_t set_setting_buttons(std::span<const SettingButtonDescriptor> table);
  // A non-null widget becomes the parent the boxes queue redraws on; every
  // box and button is placed again at the new rectangle, keeping the
  // colours the section gave them. Nothing happens when neither changes.
  virtual void set_position(GtkWidget* widget, const Rect& rect);
  // (x, y) relative to the section's origin: the first button in table
  // order that holds the point, edges included, and is not of the hidden
  // style gets button_pressed.
  virtual void press(int32_t x, int32_t y);
  virtual void button_pressed(int32_t index);
  // Buttons first, then text boxes, in table order.
  virtual void draw(cairo_t* cr);

  const Rect& rect() const { return rect_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  GtkWidget* parent() const { return parent_; }
  bool no_separator() const { return no_separator_ != 0; }
  void set_no_separator(bool none) { no_separator_ = none ? 1 : 0; }

  // The widgets built from the tables, one per row (skipped rows included).
  std::span<TextBox> text_boxes() { return {text_boxes_.get(), text_box_table_.size()}; }
  std::span<SettingButton> buttons() { return {buttons_.get(), button_table_.size()}; }

 private:
  static bool row_in_use(int32_t index, std::size_t position) {
    return index >= 0 && static_cast<std::size_t>(index) == position;
  }
  // The rectangle the boxes are cut to: the placed one, or before the first
  // placement the asked size at the origin.
  Rect bounds() const;
  void place_text_boxes();
  void place_buttons();

  GtkWidget* parent_ = nullptr;
  Rect rect_;
  bool placed_ = false;
  int32_t width_;
  int32_t height_;
  std::span<const TextBoxDescriptor> text_box_table_;
  std::span<const SettingButtonDescriptor> button_table_;
  std::unique_ptr<TextBox[]> text_boxes_;
  std::unique_ptr<SettingButton[]> buttons_;
  int32_t no_separator_ = 0;
};

}  // namespace Gui
