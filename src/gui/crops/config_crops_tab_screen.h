// The crops tab (window 32): the active crop with its seeding defaults, the
// lists that make a crop active, add, rename and delete crops, the
// seed-disk and tank choices, the restore of a crop's defaults and the
// multi-section switch of the seeds per disk. Every edit is its own change
// set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/validation_result.h"
#include "gui/config_screen/config_screen.h"

namespace Gui {

class ConfigCropsTabScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 12;
  static constexpr int kSeedsButton = 0;
  static constexpr int kPopulationButton = 1;
  static constexpr int kRowsButton = 2;
  static constexpr int kSwathButton = 3;
  static constexpr int kQuickAdjustButton = 4;
  static constexpr int kAverageButton = 5;
  static constexpr int kOffsetDButton = 6;
  static constexpr int kOffsetEButton = 7;
  static constexpr int kEconomicsButton = 8;
  static constexpr int kLiquidButton = 10;
  // Editor items.
  static constexpr int kMakeActiveList = 1;
  static constexpr int kDeleteList = 2;
  static constexpr int kNewNameEntry = 3;
  static constexpr int kRenameEntry = 4;
  static constexpr int kCatalogueList = 5;
  static constexpr int kSeedDiskList = 6;
  static constexpr int kSeedsEntry = 7;
  static constexpr int kPopulationEntry = 8;
  static constexpr int kTankList = 9;
  static constexpr int kAverageEntry = 10;
  static constexpr int kSectionList = 11;
  // Text boxes.
  static constexpr int kCropLine = 0;
  static constexpr int kModeCaption = 1;
  static constexpr int kModeValue = 2;
  static constexpr int kPopulationSource = 3;
  // Popup tags.
  static constexpr int kFirmwareQuestion = 0;
  static constexpr int kDeleteQuestion = 1;
  static constexpr int kRestoreQuestion = 3;
  static constexpr int kNoSectionQuestion = 4;

  explicit ConfigCropsTabScreen(int32_t window_id);
  ~ConfigCropsTabScreen() override;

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

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  bool multi_section() const { return multi_section_; }
  bool multi_unlocked() const { return multi_unlocked_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_Crop& crop() const;
  void refresh_flags();
  void show_values();
  // Setting buttons and crop line on the main page only.
  void apply_layout();
  void dim_buttons();
  bool sections_differ() const;
  bool two_tank_mode() const;
  void fill_crop_rows(bool with_add);
  void fill_catalogue_rows();
  void fill_seed_disk_rows();
  void fill_tank_rows();
  void fill_section_rows();
  void clear_multi_section();
  void soybean_reminder(const std::string& name) const;
  int make_active(uint32_t type, const std::string& name, EditResult* result);
  int add_catalogue_crop(int position, EditResult* result);
  int add_custom_crop(const char* text, EditResult* result);
  int rename_crop(const char* text, EditResult* result);
  // The crop's and the sections' seeds per revolution; every_section
  // writes sections whatever their state.
  veltrin::config::ValidationResult write_seeds_per_disk(uint32_t value, bool every_section);
  veltrin::config::ValidationResult write_default_population(double population);
  veltrin::config::ValidationResult restore_defaults();
  void finish_edit();
  void multi_section_switch();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 4> box_rows_;
  std::array<TextBox, 4> boxes_;
  veltrin::config::PlanterConfig_Crop crop_to_delete_;
  // The configuration the active crop was last made active for.
  std::weak_ptr<const veltrin::config::PlanterConfig> activated_for_;
  bool metric_ = false;
  int system_mode_ = 0;
  std::array<int32_t, 6> section_seeds_{};
  bool ksort_drive_ = false;
  bool electric_drives_ = false;
  bool kprism_meter_ = false;
  bool fendrix_ = false;
  uint32_t default_tank_ = 0;
  double pending_population_ = 0.0;
  uint32_t pending_average_ = 0;
  bool multi_section_ = false;
  bool multi_unlocked_ = false;
  int selected_section_ = 0;
  int requested_item_ = 0;
  std::string crop_text_;
  std::string swath_text_;
};

}  // namespace Gui
