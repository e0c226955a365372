// The boundary recording screen (window 81): drives the one boundary
// recorder (outer and inner rings, pause, cancel, change of direction),
// shows its state and map, asks what to do with a boundary from another
// source, and edits the recording offset with its side. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/picture_cache.h"

namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

class RecordBoundaryScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 6;
  static constexpr int kTextBoxes = 10;
  static constexpr int kFieldButton = 0;
  static constexpr int kInnerButton = 1;
  static constexpr int kPauseButton = 2;
  static constexpr int kCancelButton = 3;
  static constexpr int kDirectionButton = 4;
  static constexpr int kFlipButton = 5;
  static constexpr int kStatusBox = 3;
  static constexpr int kFileBox = 5;
  static constexpr int kOffsetLabelBox = 7;
  static constexpr int kOffsetEntryBox = 8;
  static constexpr int kOffsetBox = 9;
  static constexpr int kOffsetItem = 1;
  // Shown while a boundary from another source waits for an answer.
  static constexpr int32_t kNoFileState = 7;
  static constexpr int kFieldScreenWindow = 49;

  explicit RecordBoundaryScreen(int32_t window_id);
  ~RecordBoundaryScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int32_t state() const { return state_; }
  bool left() const { return left_; }
  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  const veltrin::protobuf::FieldConfig& field() const;
  // The state's status, labels and text colours.
  void show_state();
  // The offset in box 9 with its side.
  void show_offset();
  // The file name, or "Unstable GPS" during the blink's off phase without GPS.
  void show_file_name();
  // Asks about a boundary of this field that exists already.
  void examine_boundary();
  void ask_about_foreign_boundary();
  // Prepares the recorder's file once per visit, after the first draw.
  void prepare_file();
  void set_browse_visible(bool shown);
  cairo_surface_t* picture(bool left);

  std::array<SettingButtonDescriptor, kButtons> button_rows_;
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  PictureCache pictures_{2};
  std::string file_name_;
  int32_t state_ = 0;
  bool drawn_ = false;
  bool name_done_ = false;
  bool new_pending_ = false;
  bool metric_ = false;
  bool blink_on_ = true;
  bool left_ = false;
};

}  // namespace Gui
