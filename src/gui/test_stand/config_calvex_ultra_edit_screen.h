// The completed run edit screen (window 60): the customer, planter, memo,
// row, seed and meter setting of the stored run the test stand shows,
// each written into the run's row of the test log by a command to the
// data processing thread. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"
#include "packets/gui_live_records.h"

namespace Gui {

class ConfigCalvexUltraEditScreen final : public ConfigScreen {
 public:
  enum ButtonIndex {
    kTopBlank, kCustomerButton, kPlanterButton, kMemoButton, kRowButton, kSeedButton, kBrushButton,
    kSingulatorButton, kDiskButton, kPlateButton, kMiddleBlank, kRightBlank, kBottomBlank, kButtonCount
  };
  enum Editor {
    kNoEditor, kPlanterList, kPlanterText, kMemoList, kMemoText, kRowList, kCustomerList, kCustomerText,
    kBrushList, kSingulatorText, kDiskList, kDiskText, kPlateText, kSeedList
  };
  static constexpr int kTitleBox = 0;
  static constexpr int kIntroBox = 1;
  static constexpr int kTextBoxes = 2;
  static constexpr int kClearAllTag = 0;

  explicit ConfigCalvexUltraEditScreen(int32_t window_id);
  ~ConfigCalvexUltraEditScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void on_popup_answer(int tag, int button) override;
  void back() override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  const std::string& current_customer() const { return customer_; }
  const std::string& current_planter() const { return planter_; }

 private:
  const CalvexUltraTestRecord& run() const;
  bool seed_is_hybrid() const;
  void show_values();
  void open_titled(int item, int mode, const char* title);
  void open_text(int item, const char* title, std::size_t max_length, const std::string& text);
  void open_seed_list();
  // Posts the write of the column; false (nothing posted) while no
  // completed run is shown or for a value too long to carry.
  bool write(const char* column, const std::string& value, const char* failure = "");
  int written(bool posted, const char* failure, int item, int next, EditResult* result);
  int choose_customer(int row, const std::string& text);
  int choose_planter(int row, const std::string& text, EditResult* result);
  int choose_seed(int row, EditResult* result);
  void clear_all();

  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  std::array<SettingButton, kButtonCount> buttons_;
  std::string customer_;
  std::string planter_;
};

}  // namespace Gui
