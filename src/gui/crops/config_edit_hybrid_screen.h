// The hybrid edit screen (window 19): the name, lot, shape and seed sizes
// of the active crop's selected hybrid, its catalogue company, and the
// assignment of the hybrid to one hybrid slot with its rows and tank; Up
// deletes it. Its choice list picks the hybrid edited (or clears the slot),
// and the catalogue search and the new-name keyboard add hybrids. Every
// edit is its own change set. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/config_screen.h"
#include "gui/crops/hybrid_choices.h"
#include "gui/crops/hybrid_search_panel.h"

namespace Gui {

class ConfigEditHybridScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 7;
  static constexpr int kNameButton = 0;
  static constexpr int kSeedsPerPoundButton = 4;
  static constexpr int kPoundsPerUnitButton = 5;
  static constexpr int kCompanyButton = 6;
  // Editor items.
  static constexpr int kChoiceList = 1;
  static constexpr int kNameEntry = 2;
  static constexpr int kNewNameEntry = 3;
  static constexpr int kLotEntry = 4;
  static constexpr int kShapeList = 5;
  static constexpr int kShapeEntry = 6;
  static constexpr int kSeedsPerUnitEntry = 7;
  static constexpr int kSeedsPerPoundEntry = 8;
  static constexpr int kPoundsPerUnitEntry = 9;
  static constexpr int kRowsList = 10;
  static constexpr int kCustomRowsList = 11;
  static constexpr int kTankList = 12;
  static constexpr int kCompanyList = 13;
  static constexpr int kCatalogueSearch = 14;
  // Names taken from the catalogue are cut to these many characters.
  static constexpr std::size_t kHybridNameCharacters = 30;
  static constexpr std::size_t kCompanyNameCharacters = 48;
  // Popup tags.
  static constexpr int kDeleteQuestion = 1;

  explicit ConfigEditHybridScreen(int32_t window_id);
  ~ConfigEditHybridScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  int key_release(GtkWidget* widget, GdkEventKey* event) override;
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
  int slot() const { return slot_; }
  const std::vector<HybridChoice>& choices() const { return choices_; }
  const HybridSearchPanel& search() const { return search_; }

 private:
  using AssignedRows = veltrin::config::PlanterConfig_Crop_SeedHybrid_AssignedRows;

  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_Crop_SeedHybrid& hybrid() const;
  bool multi_hybrid() const;
  bool advanced_mode() const;
  bool hybrid_word() const;
  std::string slot_title() const;
  void show_values();
  void fill_shape_rows();
  void fill_rows_rows();
  void fill_custom_rows();
  void fill_tank_rows();
  // One field of the hybrid: a text (null: unchanged) or a size (negative:
  // unchanged). Returns the item to select next.
  int edit_fields(const char* name, const char* lot, const char* shape, int seeds_per_unit, double seeds_per_pound,
                  double pounds_per_unit, int item, EditResult* result);
  int assign(unsigned tank, AssignedRows rows, int item, EditResult* result);
  void close_editor();
  // A popup with the text; with a tag, "Yes" and "No" answered to the hook.
  static void post_popup(const char* english, int tag);
  // The tank a cleared slot passes: 0 without a multi-hybrid drive, the
  // slot in single and dual mode, the slot's own hybrid's tank in advanced
  // mode.
  unsigned cleared_slot_tank() const;

  // The choice list, the catalogue search, the company list and the new
  // hybrids (config_edit_hybrid_choice.cpp).
  void fill_choice_rows();
  void fill_company_rows();
  // Opens the search over the active crop's catalogue crop, or the
  // new-name keyboard when the catalogue has no such crop.
  void open_catalogue_search();
  void run_search();
  int choose_hybrid(int value, int item, EditResult* result);
  int choose_search_result(const GdkEventButton* event, int item, EditResult* result);
  int add_catalogue_hybrid(uint32_t company_entry, int item, EditResult* result);
  // Adds the hybrid to the active crop as the edited one; false with the
  // screen's failure text in result.
  bool add_hybrid(int32_t ryzel_id, const std::string& name, int32_t company_id, const std::string& company,
                  EditResult* result);
  void add_custom_from_search();

  std::array<SettingButton, kButtons> buttons_;
  int slot_ = 0;
  bool metric_ = false;
  int system_mode_ = 0;
  AssignedRows remembered_rows_ = veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_NONE;
  int remembered_origin_ = 0;
  std::array<bool, 54> custom_rows_{};
  std::array<std::string, kButtons> values_;
  std::string title_;
  std::vector<HybridChoice> choices_;
  HybridSearchPanel search_;
  uint32_t chosen_catalogue_hybrid_ = 0;
};

}  // namespace Gui
