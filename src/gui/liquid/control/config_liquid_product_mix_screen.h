// The tank mix of one fertility product for the current field (window 182,
// product in param1): a carrier and up to seven products, each with a name,
// a quantity and a unit, the mix name and the tank capacity. Edits go to
// the field store's operations; named mixes are saved to, loaded from and
// deleted from the saved mixes of the fertility section. While a quantity
// is typed, what is left of the capacity is shown. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "LiquidConfig.pb.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class ConfigLiquidProductMixScreen final : public KDoseProductScreen {
 public:
  // Editor items.
  enum Item {
    kButtonPage = 0,
    kSavedMixes = 1,
    kMixName = 2,
    kCapacityUnits = 3,
    kCapacity = 4,
    kIngredientName = 5,
    kIngredientQuantity = 6,
    kIngredientUnits = 7,
  };
  static constexpr int kIngredients = 8;
  static constexpr int kUnitsButton = 8;
  static constexpr int kButtons = 9;
  static constexpr int kBoxes = 29;
  static constexpr int kCapacityBox = 0;
  static constexpr int kInstructionBox = 25;
  static constexpr int kTypedBox = 26;
  static constexpr int kRemainingLabelBox = 27;
  static constexpr int kRemainingBox = 28;
  static constexpr int kDeleteTag = 1;
  static constexpr int kOverwriteTag = 0;
  static constexpr int kMixNameLength = 50;
  static constexpr int kIngredientNameLength = 15;

  explicit ConfigLiquidProductMixScreen(int32_t window_id);
  ~ConfigLiquidProductMixScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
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
  int ingredient_index() const { return ingredient_index_; }
  const veltrin::config::LiquidProduct& mix() const { return mix_; }

 private:
  // The mix shown and the title, from the field of the GUI data.
  void choose_mix(GuiData data);
  void show_rows();
  void show_remaining();
  // The typed quantity in stored units; 0 for text that is no number.
  double typed_quantity() const;
  bool ingredient_named(int i) const;
  const std::string* field_uuid() const;
  void touch_ingredient(int i);
  void start_save();
  void save_to_list();
  void remove_ingredient();
  // Items 2, 4, 6 and 5 for a new ingredient: the wizard's step, the
  // return after the edit, or the button page.
  void common_back();
  // Opens item with a grid of the two unit rows, selected selected.
  void open_unit_list(int item, const std::string& title, int selected);

  std::array<SettingButtonDescriptor, kButtons> rows_{};
  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, kBoxes> box_rows_{};
  std::array<TextBox, kBoxes> boxes_;
  veltrin::config::LiquidProduct mix_;
  std::string uuid_;
  std::string title_;
  // The field and product whose missing mix was asked for.
  std::string created_for_;
  int ingredient_index_ = 0;
  int capacity_units_ = 0;
  int ingredient_units_ = 0;
  std::string ingredient_name_;
  std::string pending_name_;
  bool save_pending_ = false;
  // Whether the pending save follows a rename.
  bool renamed_ = false;
  std::string delete_name_;
};

}  // namespace Gui
