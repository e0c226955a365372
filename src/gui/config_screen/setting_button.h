// The touchable setting buttons of configuration screens and panel
// sections: a bevelled button with a label, an optional value and units
// field and an optional picture, and a target that a touch opens (another
// window, or the editor of an item of the same screen). A screen builds its
// buttons from a static descriptor table, draws them in table order and
// hit-tests them from the last entry. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "gui/widgets/rect.h"
#include "gui/widgets/text_box.h"
#include "i18n/text_arg.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventButton GdkEventButton;

namespace Gui {

// The style that neither draws nor touches.
inline constexpr int kHiddenButtonStyle = 13;
// The layout that shows the label alone, without value or units.
inline constexpr int32_t kLabelOnlyLayout = 0;
// A one-line label over a 25-pixel value, for buttons 61 or more high.
inline constexpr int32_t kShortValueLayout = 5;

// One row of a screen's static table of setting buttons.
struct SettingButtonDescriptor {
  int32_t index;  // must equal the row's position; a row whose index differs is skipped
  int32_t style;
  Rect rect;
  TextArg label;               // set with label_value as its suffix when it has a character
  TextArg label_value;         // the label's suffix
  int32_t layout;              // 0..7
  TextBoxFormat value_format;  // of the value and units boxes
  int32_t target_window;       // -1: none
  int32_t target_item;
  int32_t target_param;
  const char* image_path;  // PNG loaded at initialisation; null: none
  int32_t veil_when_invalid;
};

// The targets a touch opens.
struct SettingTarget {
  int32_t window = -1;  // window opened, -1: none
  int32_t item = -1;    // item opened, -1: none (also "param2" of the window)
  int32_t param = 0;    // "param1" of the window, or the sub-item of the item
};

class SettingButton {
 public:
  SettingButton();
  ~SettingButton();
  SettingButton(const SettingButton&) = delete;
  SettingButton& operator=(const SettingButton&) = delete;

  // Takes a descriptor row; its rectangle is moved by origin when given.
  // Loads the picture, keeping it only when it loaded without error.
  void init(const SettingButtonDescriptor& row, const Point* origin);
  // Places the three boxes for the layout, style and value alignment.
  void layout();
  void set_rect(const Rect& rect, const Point* origin);
  // Nothing when both are unchanged; else queues a redraw of the button.
  void set_style(GtkWidget* widget, int style, int blink);
  void set_label_colour(GtkWidget* widget, int index);
  // A button answers touches while its label box is valid.
  void set_valid();
  void set_invalid();
  void set_validity(bool valid);
  bool is_valid() const { return label_box_.is_valid(); }
  // Aligns the value and units right, and lays them out again.
  void set_value_align();
  // The widget on which the three boxes queue their redraws.
  void set_widget(GtkWidget* widget);

  void draw(cairo_t* cr);
  // 1 with the targets when the event's point lies in the button (left and
  // top edges in, right and bottom out), the style is not 13 and the button
  // is valid; else 0.
  int hit(const GdkEventButton* event, SettingTarget* target) const;

  const Rect& rect() const { return rect_; }
  int style() const { return style_; }
  int visible_style() const { return visible_style_; }
  int blink_flag() const { return blink_flag_; }
  int layout_id() const { return layout_; }
  int label_colour() const { return label_colour_; }
  int value_align() const { return value_align_; }
  const Rect& value_rect() const { return value_rect_; }
  const Rect& units_rect() const { return units_rect_; }
  cairo_surface_t* image() const { return image_; }
  int veil_when_invalid() const { return veil_when_invalid_; }
  const SettingTarget& target() const { return target_; }
  TextBox& label_box() { return label_box_; }
  TextBox& value_box() { return value_box_; }
  TextBox& units_box() { return units_box_; }

 private:
  void queue_redraw(GtkWidget* widget) const;
  void draw_image(cairo_t* cr) const;

  Rect rect_;
  int32_t style_ = 10;
  int32_t visible_style_ = 10;
  int32_t blink_flag_ = 0;
  int32_t layout_ = 1;
  int32_t label_colour_ = 1;
  int32_t value_align_ = 0;
  Rect value_rect_{6, 50, 120, 35};
  Rect units_rect_{6, 62, 120, 25};
  cairo_surface_t* image_ = nullptr;
  int32_t veil_when_invalid_ = 0;
  SettingTarget target_;
  TextBox label_box_;
  TextBox value_box_;
  TextBox units_box_;
};

}  // namespace Gui
