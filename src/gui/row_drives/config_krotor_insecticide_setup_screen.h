// The kRotor insecticide setup screen (window 28): the meter type, the
// delivery offset and, for sections A, B and C, the catalogue product with
// its company, the rows it is applied to and its calibration mass. Items:
// 0 main view, 1 delivery offset, 2 drive ratio, 3 calibration mass, 4 meter
// type, 5 product search, 6 company list, 7 active rows, 8 row list. Every
// change is one change set. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class ProductDatabase;
}  // namespace veltrin::config

namespace Gui {

class ConfigKRotorInsecticideSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kOffsetEntry = 1;
  static constexpr int kDriveRatioEntry = 2;
  static constexpr int kCalMassEntry = 3;
  static constexpr int kMeterTypeList = 4;
  static constexpr int kProductSearch = 5;
  static constexpr int kCompanyList = 6;
  static constexpr int kActiveRowsList = 7;
  static constexpr int kRowList = 8;
  static constexpr int kBoxes = 4;
  static constexpr int kResultsPerPage = 9;

  explicit ConfigKRotorInsecticideSetupScreen(int32_t window_id);
  ~ConfigKRotorInsecticideSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  int key_release(GtkWidget* widget, GdkEventKey* event) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i);
  TextBox& box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  int edited_section() const { return section_; }
  // The product search's results, the catalogue positions of one page
  // after another, and the text the results area shows instead.
  const std::vector<uint32_t>& results() const { return results_; }
  int result_page() const { return result_page_; }
  const char* results_notice() const;
  // Runs the search with text, as typing it does.
  void search(const std::string& text);
  // A tap on cell (0 to 8) of the results page.
  void choose_result_cell(int cell);

 private:
  const veltrin::config::PlanterConfig& config() const;
  veltrin::config::ProductDatabase* catalogue();
  bool section_has_product(int section) const;
  void show_main(const veltrin::config::PlanterConfig& shown);
  void set_product(uint32_t product_position, uint32_t company_entry);
  void disable_section();
  void warn_low_flow() const;
  double shown_offset(double inches) const;
  double shown_mass(double pounds) const;

  std::array<SettingButton, 13> buttons_;
  std::array<TextBox, kBoxes> boxes_;
  std::unique_ptr<veltrin::config::ProductDatabase> catalogue_;
  bool catalogue_tried_ = false;
  std::vector<uint32_t> results_;
  bool too_many_ = false;
  std::string query_;
  int result_page_ = 0;
  uint32_t chosen_product_ = 0;
  int section_ = -1;
  int entry_item_ = 0;
  int32_t units_ = 0;
};

}  // namespace Gui
