// The meter test stand's configuration screen (window 59): the customer,
// planter, memo and row of the next run, its crop and seed, the meter and
// the run's targets, each edited in the selection window through the test
// stand's setters and customer operations. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "config/test_stand/test_stand_settings.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigCalvexUltraScreen final : public ConfigScreen {
 public:
  enum ButtonIndex {
    kCustomerButton, kPlanterButton, kMemoButton, kRowButton, kCropButton, kSeedButton, kPopulationButton,
    kRowSpacingButton, kMeterTypeButton, kCellsButton, kSeedsPerDropButton, kTestLengthButton, kTargetSpeedButton,
    kTargetVacuumButton, kTargetPressureButton, kTargetBlowerButton, kBrushButton, kSingulatorButton,
    kActiveMeterButton, kDiskButton, kPlateButton, kAdvancedButton, kButtonCount
  };
  enum Editor {
    kNoEditor, kCustomerList, kNewCustomer, kEditCustomer, kPlanterList, kNewPlanter, kEditPlanter, kMemoList,
    kMemoText, kRowList, kPopulationEntry, kRowSpacingList, kRowSpacingEntry, kMeterTypeList, kCellsList,
    kCellsEntry, kSeedsPerDropEntry, kSeedsPerTestList, kSeedsPerTestEntry, kTargetSpeedEntry, kVacuumEntry,
    kBlowerEntry, kBrushList, kSingulatorText, kDiskList, kDiskText, kPlateText
  };
  // Popup tags.
  static constexpr int kClearAllTag = 0;
  static constexpr int kDeleteTag = 1;

  explicit ConfigCalvexUltraScreen(int32_t window_id);
  ~ConfigCalvexUltraScreen() override;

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
  const std::string& current_customer() const { return customer_; }
  const std::string& current_planter() const { return planter_; }

 private:
  const veltrin::config::CalvexUltraSettings& settings() const;
  void show_values();
  void show_by_meter(bool two_meters);
  void open_list(int item, const char* title);
  void open_text(int item, const char* title, std::size_t max_length, const char* text);
  void open_number(int item, const char* title, const std::string& text);
  void open_customer_list();
  void open_planter_list();
  int choose_planter(const std::string& name, EditResult* result);
  int apply_text(int item, const char* text, EditResult* result);
  int apply_number(int item, double value, EditResult* result);
  void clear_all();
  // Empties the hybrid slot the Seed tile shows.
  void clear_seed();
  void delete_entry();
  // The highest target speed the current record's meter reaches, mph.
  float speed_limit() const;
  // The notice, once, of a target held at that speed.
  void tell_speed_limit();

  std::array<SettingButton, kButtonCount> buttons_;
  std::string customer_;
  std::string planter_;
  bool metric_ = false;
  bool speed_notice_given_ = false;
  int delete_editor_ = kNoEditor;
};

}  // namespace Gui
