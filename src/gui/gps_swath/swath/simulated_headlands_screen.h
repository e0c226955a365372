// The simulated headlands screen (window 82): the headland width, the
// headlands of the current field's outer and inner boundaries switched on
// and off, and the field's boundary drawn with its headland band. The
// picture is read from the boundary file on the first draw of each visit;
// a change of width or headlands paints only the headlands again. Leaving
// tells the mapping thread to reload the boundary when the field's widths
// changed. Until the GUI data holds the field's record the screen judges no
// boundary. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/gps_swath/swath/headland_picture.h"

namespace veltrin::protobuf {
class FieldConfig;
}  // namespace veltrin::protobuf

namespace Gui {

class SimulatedHeadlandsScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 3;
  static constexpr int kTextBoxes = 2;
  static constexpr int kWidthButton = 0;
  static constexpr int kFieldButton = 1;
  static constexpr int kInnerButton = 2;
  static constexpr int kWidthItem = 1;

  explicit SimulatedHeadlandsScreen(int32_t window_id);
  ~SimulatedHeadlandsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int redraw) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void home() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  const HeadlandPicture& picture() const { return picture_; }
  const std::string& boundary_path() const { return boundary_path_; }
  float exterior() const { return exterior_; }
  float interior() const { return interior_; }

 private:
  const veltrin::protobuf::FieldConfig& field() const;
  // The GUI data holds the current field's record.
  bool field_known() const;
  // A field or boundary other than the one seen: its boundary path, and the
  // picture rebuilt at the next draw. Nothing before the field's record.
  void take_field();
  // The headland width the configuration holds.
  float width() const;
  void show_width();
  // The boundary file's path for the field's reference; empty for none.
  std::string boundary_file_path() const;
  void build_picture();
  void redraw_headlands();
  // Sets one of the field's widths on the store's thread.
  void submit_width(bool exterior_ring, float width) const;
  // Before leaving: the mapping thread reloads the boundary when the
  // widths changed since the picture or the last reload.
  void tell_mapping();

  std::array<SettingButtonDescriptor, kButtons> button_rows_;
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  HeadlandPicture picture_;
  std::string field_uuid_;
  std::string field_boundary_;
  bool field_seen_ = false;
  std::string boundary_path_;
  bool metric_ = false;
  // The width shown and given to the headlands: the configuration's, or
  // one typed here until the configuration reports a width again.
  float width_ = -1.0f;
  float configured_width_ = -1.0f;
  float exterior_ = 0.0f;
  float interior_ = 0.0f;
  float applied_exterior_ = 0.0f;
  float applied_interior_ = 0.0f;
  float row_spacing_ = 30.0f;
  bool built_ = false;
};

}  // namespace Gui
