/*
 * Shows and edits the tank mix that the current field holds for one product. update() copies that
 * mix into mix_, and the show functions fill the cells and text boxes from it. Edits are not
 * written to mix_: they are submitted as field store operations, and their result shows once a
 * later update() reads the field again. Until then, members such as the units and the ingredient
 * name carry what was just chosen. The selection window's active item says which editor is open,
 * and most methods branch on it. The list of saved mixes is changed through the kDose change set
 * instead.
 */
#include "gui/liquid/control/config_liquid_product_mix_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_liquid_products.h"
#include "config/edits/fertility/liquid_blend_edits.h"
#include "config/limits/accept_all_limits.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/control/liquid_mix_amounts.h"
#include "gui/selection_window/selection_window.h"
#include "gui/selection_window/selection_window_source.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "util/string_utils.h"

namespace Gui {

namespace {

using MixScreen = ConfigLiquidProductMixScreen;
using veltrin::config::LiquidProduct;

constexpr uint32_t kMixMask0 = 0x400 | 0x1000 | 0x8000;  // configuration, units, field
constexpr int kMixStyle = 10;
constexpr int kMixUnitsStyle = 11;
constexpr int kMixTextColour = 1;
// Serves twice: as the width of the name column, and as the offset from the list's left edge where
// a touch counts as Delete. The Delete column gets the rest of the panel, 538 - 450 = 88.
constexpr int kMixDeleteColumnX = 450;
constexpr int kMixDeleteFont = 24;
constexpr int kMixDeleteMinFont = 14;
constexpr Rect kMixPanel{1, 51, 538, 428};
// The pad keeps to the left, ending at x = 261, so that the remaining amount and the units button,
// which start at x = 270 and beyond, stay visible beside it.
constexpr Rect kMixPadRect{1, 151, 260, 328};
constexpr RgbColor kMixValueGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

// Two columns of four cells, filled row by row. Cell 5 is in column 1, row 2, so it starts at x =
// 270, y = 214. The cells of the last row are one pixel taller.
Rect mix_row_rect(int i) { return {(i % 2) * 270, (i / 2) * 107, 268, i / 2 == 3 ? 106 : 105}; }

// Each button's id equals its index: 0 to 7 are the ingredient cells, 8 the units button.
// apply_choice() uses the index as the ingredient number, so the cells must stay first. The cells
// have no label of their own; their words come from the text boxes drawn over them.
std::array<SettingButtonDescriptor, MixScreen::kButtons> mix_buttons() {
  std::array<SettingButtonDescriptor, MixScreen::kButtons> rows{};
  for (int i = 0; i < MixScreen::kIngredients; ++i) {
    rows[static_cast<std::size_t>(i)] = {i,  kMixStyle, mix_row_rect(i), TextArg(), TextArg(), kLabelOnlyLayout, {},
                                         -1, -1,        -1,              nullptr,   0};
  }
  rows[MixScreen::kUnitsButton] = {MixScreen::kUnitsButton, kMixUnitsStyle, {420, 322, 96, 85}, TextArg(), TextArg(),
                                   kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
  return rows;
}

TextBoxDescriptor mix_box(int id, Rect rect, int halign, int font, int min_font, int style, RgbColor bg,
                          RgbColor fg) {
  return {id, TextArg(), rect, halign, font, min_font, 0, style, bg, fg, {}};
}

// Box 0 is the capacity, then each ingredient i has three boxes: header 1 + 3i, name 2 + 3i and
// quantity 3 + 3i. Ingredient 7 takes 22 to 24, so the boxes of the quantity editor begin at 25.
// show_rows() computes the same indices, so both must change together.
std::array<TextBoxDescriptor, MixScreen::kBoxes> mix_boxes() {
  std::array<TextBoxDescriptor, MixScreen::kBoxes> rows{};
  rows[0] = mix_box(0, {550, 290, 80, 32}, kAlignCentre, 18, 12, 0, kBlack, kWhite);
  for (int i = 0; i < MixScreen::kIngredients; ++i) {
    const Rect r = mix_row_rect(i);
    const auto at = [&](int k) { return static_cast<std::size_t>(1 + 3 * i + k); };
    rows[at(0)] = mix_box(1 + 3 * i, {r.x, r.y, 268, 44}, kAlignCentre, 22, 14, 0, kBlack, kWhite);
    rows[at(1)] = mix_box(2 + 3 * i, {r.x + 7, r.y + 57, 120, 36}, kAlignCentre, 20, 10, 1, kMixValueGrey, kBlack);
    rows[at(2)] = mix_box(3 + 3 * i, {r.x + 140, r.y + 57, 120, 36}, kAlignCentre, 20, 10, 1, kMixValueGrey, kBlack);
  }
  rows[MixScreen::kInstructionBox] =
      mix_box(MixScreen::kInstructionBox, {0, 0, 540, 60}, kAlignCentre, 20, 12, 0, kBlack, kWhite);
  rows[MixScreen::kTypedBox] =
      mix_box(MixScreen::kTypedBox, {200, 60, 140, 40}, kAlignCentre, 24, 12, 1, kMixValueGrey, kBlack);
  rows[MixScreen::kRemainingLabelBox] =
      mix_box(MixScreen::kRemainingLabelBox, {270, 162, 270, 36}, kAlignCentre, 20, 12, 0, kBlack, kWhite);
  rows[MixScreen::kRemainingBox] =
      mix_box(MixScreen::kRemainingBox, {340, 200, 130, 40}, kAlignCentre, 22, 12, 1, kMixValueGrey, kBlack);
  return rows;
}

std::string mix_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// "<format with n>" translated, for "Product %d" and its kin.
std::string mix_numbered(const char* format, int n) {
  // Replaces the placeholder by hand instead of passing translated text to printf as a format. A
  // translation without "%d" comes back unchanged, and other percent signs do no harm.
  std::string out = mix_tr(format);
  const std::size_t at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}

// The spaces at both ends are needed, because show_remaining() joins this text directly between
// "Enter the" and the ingredient's name. A unit other than POUNDS is worded as a volume.
const char* mix_ingredient_units_text(int units, bool metric) {
  if (units == LiquidProduct::POUNDS) return metric ? " weight (kilograms) of " : " weight (pounds) of ";
  return metric ? " volume (liters) of " : " volume (gallons) of ";
}

const char* mix_capacity_title(int units, bool metric) {
  if (units == LiquidProduct::POUNDS) return metric ? "Tank Mix Capacity (Kilograms)" : "Tank Mix Capacity (Pounds)";
  return metric ? "Tank Mix Volume (Liters)" : "Tank Mix Volume (Gallons)";
}

}  // namespace

ConfigLiquidProductMixScreen::ConfigLiquidProductMixScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirstClamped), rows_(mix_buttons()), box_rows_(mix_boxes()) {
  // The base class gets pointers to the member arrays, with the descriptor rows already filled by
  // the initialiser list.
  set_setting_buttons(rows_.data(), buttons_.data(), kButtons);
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes);
}

ConfigLiquidProductMixScreen::~ConfigLiquidProductMixScreen() {
  // The subscription was made with this pointer, so it has to end before the object does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigLiquidProductMixScreen::show_screen(GuiData data, GtkWidget* widget) {
  ingredient_index_ = 0;
  show_product_screen(data, widget);
  for (TextBox& each : boxes_) each.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kMixMask0, 0, 0, 0);
  // Called directly so that the page is filled at once, without waiting for the first change
  // notice. The 1 also asks for a redraw.
  update(data, 1);
}

void ConfigLiquidProductMixScreen::update(GuiData data, int first) {
  if (!data) return;
  read_units(data);
  // Has to come before the name check below, which compares the freshly read mix with the pending
  // name.
  choose_mix(data);
  const int item = selection_window().active_item();
  // A save that needs a rename first is finished here. save_to_list() copies mix_, so it waits
  // until the field's mix carries the new name, and it runs only while the name editor is active.
  if (item == kMixName && save_pending_ && !pending_name_.empty() && mix_.blend_name() == pending_name_) {
    save_to_list();
  }
  // While the capacity or its unit list is being edited, the unit just picked is kept. Otherwise
  // an update that still carries the field's old unit would undo the choice on screen.
  if (item != kCapacityUnits && item != kCapacity) capacity_units_ = mix_.total_units();
  show_rows();
  show_remaining();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

const std::string* ConfigLiquidProductMixScreen::field_uuid() const { return &uuid_; }

// Rebuilds mix_, the title and the field's uuid from scratch. mix_ is emptied first, so a disabled
// system or a negative index shows an empty mix and not the previous product's.
void ConfigLiquidProductMixScreen::choose_mix(GuiData data) {
  const auto& field = data->cff_selection().field();
  uuid_ = field.uuid();
  const veltrin::config::PlanterConfig& current = config();
  const int index = product_index();
  std::string name;
  mix_ = LiquidProduct();
  if (current.fertility().fertility_system() == veltrin::config::PlanterConfig_Fertility::FERTILITY_SYSTEM_NONE ||
      index < 0) {
    name = mix_tr("Disabled Product");
  } else {
    if (index < current.fertility().product_size() && index < kKDoseProductCount) {
      if (index < field.liquid_product_size()) {
        mix_ = field.liquid_product(index);
      } else if (!uuid_.empty()) {
        // The field's mix starts with the product's tank volume; asked once.
        const float volume = current.fertility().product(index).tank_volume();
        // The key joins field and product index, such as "<uuid>/2". This runs on every update,
        // and without the key each run before the new mix arrives would submit the same request
        // again. Only the last key is remembered, so after a visit to another product that also
        // lacks a mix, the first one may be asked for again.
        const std::string key = uuid_ + "/" + std::to_string(index);
        if (created_for_ != key) {
          created_for_ = key;
          const std::string uuid = uuid_;
          submit_field_store_operation([uuid, index, volume](std::string* error) {
            return FieldConfig::set_field_liquid_total_quantity(&uuid, index, volume, error);
          });
        }
        // Shows the expected capacity right away, before the field has the new mix.
        mix_.set_total_quantity(volume);
      }
      // The name is the first that is not empty: the field mix's name, the product's configured
      // blend name, then its number counted from 1, so index 0 gives "Product 1".
      name = mix_.blend_name();
      if (name.empty()) name = current.fertility().product(index).blend_name();
    }
    if (name.empty()) name = mix_numbered("Product %d", index + 1);
  }
  // The suffix depends on the active item, which is why open_editor() calls this method again
  // after it has opened an editor.
  title_ = name + mix_tr(selection_window().active_item() == kSavedMixes ? " - Load from List" : " Tank Mix");
  set_title(TextArg(title_.c_str()));
}

// An index outside the mix counts as unnamed, so callers may pass any cell number.
bool ConfigLiquidProductMixScreen::ingredient_named(int i) const {
  return i >= 0 && i < mix_.ingredient_size() && !mix_.ingredient(i).ryzel().name().empty();
}

// Decides for each cell whether it shows an ingredient, offers to add one or stays hidden. All
// cells are hidden while an editor is open.
void ConfigLiquidProductMixScreen::show_rows() {
  GtkWidget* widget = drawing_area();
  const bool page = !selection_window().is_open();
  // An amount without a name still counts as an ingredient, so it stays visible and can be edited.
  const auto present = [&](int i) {
    return i < mix_.ingredient_size() && (ingredient_named(i) || mix_.ingredient(i).quantity() != 0);
  };
  // Stays at 8 when all the cells are filled, and then no cell offers to add one.
  int first_missing = kIngredients;
  for (int i = 0; i < kIngredients && first_missing == kIngredients; ++i) {
    if (!present(i)) first_missing = i;
  }
  const bool metric_units = metric();
  for (int i = 0; i < kIngredients; ++i) {
    const bool shown = present(i);
    // Only the first gap is offered, except that cell 1 is offered too when the carrier is
    // missing. An empty mix offers cells 0 and 1; with carrier and product 1 present, only cell 2
    // is offered and 3 to 7 are hidden.
    const bool offered = !shown && (i == first_missing || (first_missing == 0 && i == 1));
    TextBox& header = box(1 + 3 * i);
    TextBox& name = box(2 + 3 * i);
    TextBox& quantity = box(3 + 3 * i);
    if (shown) {
      header.set_text(widget, TextArg((i == 0 ? mix_tr("Carrier") : mix_numbered("Product %d", i)).c_str()));
      const LiquidProduct::Ingredient& entry = mix_.ingredient(i);
      name.set_text(widget, TextArg(entry.ryzel().name().c_str()));
      quantity.set_text(widget,
                        TextArg(mix_amount_text(2, entry.quantity(), entry.units(), metric_units).c_str()));
    } else if (offered) {
      header.set_text(widget, TextSpec{0, i == 0 ? "Click to add Carrier" : "Click to add Product", nullptr});
    }
    header.set_hidden(!page || !(shown || offered));
    name.set_hidden(!page || !shown);
    quantity.set_hidden(!page || !shown);
    button(i).set_style(widget, page && (shown || offered) ? kMixStyle : kHiddenButtonStyle, 0);
    // Validity follows the same condition as the style, so a cell that is not drawn is not left
    // active.
    button(i).set_validity(page && (shown || offered));
  }
  // Uses capacity_units_ and not the mix's own unit, so that a unit just chosen shows before the
  // field has it.
  box(kCapacityBox)
      .set_text(widget, TextArg(mix_amount_text(0, mix_.total_quantity(), capacity_units_, metric_units).c_str()));
  box(kCapacityBox).set_hidden(!page);
}

// Converts with the unit shown beside the pad, ingredient_units_. Text that does not parse, such
// as a half-typed entry, counts as nothing added, so the remaining amount can still be worked out.
double ConfigLiquidProductMixScreen::typed_quantity() const {
  bool ok = false;
  const double typed = veltrin::config::parse_double(selection_window().edit_text(), &ok);
  return ok ? stored(typed, mix_metric_factor(static_cast<MixUnits>(ingredient_units_))) : 0.0;
}

// Refreshes what stands beside the quantity pad, and hides all of it when another item is active.
// It runs on each update and after each choice on the pad, so the remaining amount follows the
// typing.
void ConfigLiquidProductMixScreen::show_remaining() {
  GtkWidget* widget = drawing_area();
  const bool editing = selection_window().active_item() == kIngredientQuantity;
  // Relies on the four boxes being numbered in a row, 25 to 28.
  for (int i = kInstructionBox; i <= kRemainingBox; ++i) box(i).set_hidden(!editing);
  button(kUnitsButton).set_style(widget, editing ? kMixUnitsStyle : kHiddenButtonStyle, 0);
  button(kUnitsButton).set_validity(editing);
  if (!editing) return;
  const bool metric_units = metric();
  std::string named = ingredient_name_;
  // A new ingredient may have no name yet; the instruction then refers to the carrier or to the
  // product's number.
  if (named.empty()) named = ingredient_index_ == 0 ? mix_tr("the carrier") : mix_numbered("Product %d", ingredient_index_);
  const std::string instruction = mix_tr("Enter the") + mix_tr(mix_ingredient_units_text(ingredient_units_, metric_units)) +
                                  named + mix_tr("\nto be added to the tank mix");
  box(kInstructionBox).set_text(widget, TextArg(instruction.c_str()));
  box(kRemainingLabelBox)
      .set_text(widget, TextSpec{0, capacity_units_ == LiquidProduct::POUNDS ? "Remaining Mix Weight" : "Remaining Mix Volume",
                                 nullptr});
  // mix_ still holds the earlier quantity of this ingredient, so its index goes along with the
  // typed amount and unit.
  const double remaining =
      mix_remaining(mix_, static_cast<MixUnits>(capacity_units_), ingredient_index_, typed_quantity(), ingredient_units_);
  box(kRemainingBox).set_text(widget, TextArg(mix_amount_text(2, remaining, capacity_units_, metric_units).c_str()));
  button(kUnitsButton)
      .label_box()
      .set_text(widget, TextSpec{0, mix_unit_word(ingredient_units_, metric_units), nullptr});
}

void ConfigLiquidProductMixScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  // The painting order matters: the panel goes under the editor and the cells, and the text boxes
  // come last because the cells' words are in them and would otherwise be covered.
  draw_button(cr, kMixPanel, kMixStyle, 0);
  if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

// Labels the up and down buttons for the active item. The labels have to match what browse_up()
// and browse_down() do for the same item, so change them together.
void ConfigLiquidProductMixScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = editor.active_item();
  if (item == kButtonPage || item > kIngredientUnits) {
    set_up_button(TextSpec{0, "Load / \nSave /\nRename", nullptr}, kMixTextColour, 0);
    set_down_button(TextSpec{0, "Tank\nSize\n\n", nullptr}, kMixTextColour, 0);
  } else if (item == kMixName) {
    set_up_button(TextSpec{0, "Save\nto Mix\nList", nullptr}, kMixTextColour, 0);
    set_down_button(TextSpec{0, "Load\nfrom Mix\nList", nullptr}, kMixTextColour, 0);
  } else if (item == kCapacity) {
    set_down_button(TextSpec{0, "Change\nUnits", nullptr}, kMixTextColour, 0);
    // The capacity editor has an action for down only, so it returns before up is also directed to
    // the screen.
    editor.set_down_to_screen(1);
    return;
  } else if (item == kIngredientQuantity) {
    set_up_button(TextSpec{0, "Edit\nProduct\nName", nullptr}, kMixTextColour, 0);
    set_down_button(TextSpec{0, "Remove\nProduct", nullptr}, kMixTextColour, 0);
  } else {
    // The saved list, the unit grids and the ingredient name editor have no actions of their own
    // here and keep what update_nav_buttons() has set.
    return;
  }
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

void ConfigLiquidProductMixScreen::open_unit_list(int item, const std::string& title, int selected) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kGrid, title.c_str(), -1, -1);
  // Each row carries the unit itself as its value, and apply_choice() reads that value and not the
  // row number, so the order of the rows is free.
  for (const int units : {static_cast<int>(LiquidProduct::GALLONS), static_cast<int>(LiquidProduct::POUNDS)}) {
    editor.add_item(units, mix_tr(mix_unit_word(units, metric())).c_str(), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    // Works on the row just added, so it has to follow add_item() directly.
    if (units == selected) editor.select_last();
  }
}

void ConfigLiquidProductMixScreen::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  // A negative sub keeps the ingredient chosen before. back() counts on this when it returns from
  // the name or the units to the quantity.
  if (item >= kIngredientName && item <= kIngredientUnits && sub >= 0) ingredient_index_ = std::clamp(sub, 0, 7);
  editor.init(window_id(), drawing_area(), item == kIngredientQuantity ? kMixPadRect : kEditorRect);
  // Detaches the typed-text box that an earlier quantity editor may have set; only the quantity
  // case attaches it again.
  editor.set_edit_box(nullptr);
  const bool metric_units = metric();
  // False for an ingredient that is just being added and is not in mix_ yet; its editors then
  // start with an empty name or 0.
  const bool exists = ingredient_index_ < mix_.ingredient_size();
  char value[64];
  switch (item) {
    case kSavedMixes: {
      editor.open(item, selection_mode::kTable, nullptr, -1, -1);
      editor.add_column(kMixDeleteColumnX, TextSpec{0, "Name", nullptr});
      editor.add_column(kMixPanel.w - kMixDeleteColumnX, kAlignCentre, kMixDeleteMinFont, kMixDeleteFont,
                        TextSpec{0, "Delete", nullptr});
      const auto& saved = config().fertility().liquid_blend_list();
      const std::string delete_text = mix_tr("Delete");
      // Rows are added in list order without gaps, because apply_value() uses the selected row as
      // the index into the same list.
      for (int i = 0; i < saved.size(); ++i) {
        editor.add_item(i, saved.Get(i).blend_name().c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour,
                        nullptr, 0);
        editor.set_item_in_last_row(1, delete_text.c_str(), nullptr, kSelectionTextColour, kSelectionButtonColour);
      }
      break;
    }
    case kMixName:
      editor.open(item, selection_mode::kKeyboard, mix_tr("Mix Name").c_str(), -1, -1);
      editor.set_edit_text(kMixNameLength, mix_.blend_name().c_str());
      break;
    case kCapacityUnits:
      open_unit_list(item, mix_tr("Tank Units"), capacity_units_);
      break;
    case kCapacity: {
      // Stored amounts are not metric, so the factor is applied for display only;
      // kdose_checked_entry() gets the same factor when the entry is accepted. With no decimals,
      // 250.6 appears as 251.
      const double shown = metric_units ? mix_.total_quantity() * mix_metric_factor(static_cast<MixUnits>(capacity_units_))
                                        : mix_.total_quantity();
      editor.open(item, selection_mode::kNumberPad, mix_tr(mix_capacity_title(capacity_units_, metric_units)).c_str(),
                  -1, -1);
      std::snprintf(value, sizeof value, "%.0f", shown);
      editor.set_edit_text(-1, value);
      break;
    }
    case kIngredientName:
      editor.open(item, selection_mode::kKeyboard,
                  (ingredient_index_ == 0 ? mix_tr("Carrier Name") : mix_numbered("Product %d Name", ingredient_index_))
                      .c_str(),
                  -1, -1);
      editor.set_edit_text(kIngredientNameLength,
                           exists ? mix_.ingredient(ingredient_index_).ryzel().name().c_str() : "");
      break;
    case kIngredientQuantity: {
      const double quantity = exists ? mix_.ingredient(ingredient_index_).quantity() : 0.0;
      editor.open(item, selection_mode::kDigitPad, nullptr, -1, -1);
      // The digit pad has no title here; what is typed appears in the screen's own box, next to
      // the instruction.
      editor.set_edit_box(&box(kTypedBox));
      std::snprintf(value, sizeof value, "%.2f",
                    metric_units ? quantity * mix_metric_factor(static_cast<MixUnits>(ingredient_units_)) : quantity);
      editor.set_edit_text(-1, value);
      break;
    }
    case kIngredientUnits:
      open_unit_list(item,
                     ingredient_index_ == 0 ? mix_tr("Carrier Units") : mix_numbered("Product %d Units", ingredient_index_),
                     ingredient_units_);
      break;
    default:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // The title, the cells and the remaining amount all depend on which item is active, so they are
  // worked out again now that it has changed.
  if (gui_data()) choose_mix(gui_data());
  show_rows();
  show_remaining();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// A named ingredient goes straight to its quantity. Otherwise the name is asked for first and the
// ingredient starts in the tank's unit; this includes an entry that has an amount but no name. The
// name and unit members are set before select_item(), since the editor it opens reads them.
void ConfigLiquidProductMixScreen::touch_ingredient(int i) {
  if (ingredient_named(i)) {
    ingredient_name_ = mix_.ingredient(i).ryzel().name();
    ingredient_units_ = mix_.ingredient(i).units();
    select_item(kIngredientQuantity, i, 1);
    return;
  }
  ingredient_name_.clear();
  ingredient_units_ = capacity_units_;
  const std::string uuid = uuid_;
  const int product = product_index();
  const auto units = static_cast<MixUnits>(capacity_units_);
  // The operation captures copies and not the screen, so it still refers to the right field,
  // product and ingredient if the members change before it runs.
  submit_field_store_operation([uuid, product, i, units](std::string* error) {
    return FieldConfig::set_field_liquid_ingredient_units(&uuid, product, i, units, error);
  });
  select_item(kIngredientName, i, 1);
}

int ConfigLiquidProductMixScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                                               EditResult*) {
  const std::string uuid = uuid_;
  const int product = product_index();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kButtonPage:
      if (button_index >= 0 && button_index < kIngredients) touch_ingredient(button_index);
      // touch_ingredient() has already opened an editor, so the item active now is returned and
      // not the page that was left.
      return editor.active_item();
    case kSavedMixes:
      if (row >= 0 && event != nullptr && event->x >= editor.list_rect().x + kMixDeleteColumnX) {
        // The name is kept now because the deletion happens later, in on_popup_answer(), when the
        // list may no longer have the same rows.
        delete_name_ = editor.text_at(row, 0);
        Popup popup;
        popup.set_text_printf(
            TextSpec{0, "Are you sure that you want to delete the \"%s\" mix from the list of saved mixes?", nullptr},
            delete_name_.c_str());
        popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
        popup.set_screen_callback(kDeleteTag);
        popup.post();
      }
      return item;
    case kCapacityUnits:
    case kIngredientUnits: {
      if (row < 0) return item;
      const auto units = static_cast<MixUnits>(editor.item_value(row));
      if (item == kCapacityUnits) {
        submit_field_store_operation([uuid, product, units](std::string* error) {
          return FieldConfig::set_field_liquid_total_units(&uuid, product, units, error);
        });
        // Set at once, so the capacity editor that opens next already uses the new unit; update()
        // leaves it alone while that editor is active.
        capacity_units_ = units;
        return kCapacity;
      }
      const int i = ingredient_index_;
      submit_field_store_operation([uuid, product, i, units](std::string* error) {
        return FieldConfig::set_field_liquid_ingredient_units(&uuid, product, i, units, error);
      });
      ingredient_units_ = units;
      return kIngredientQuantity;
    }
    case kIngredientQuantity:
      // Each press on the pad comes through here, so the remaining amount is refreshed before the
      // units button is considered.
      show_remaining();
      return button_index == kUnitsButton ? kIngredientUnits : item;
    default:
      return item;
  }
}

int ConfigLiquidProductMixScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const std::string uuid = uuid_;
  const int product = product_index();
  const std::string typed = text != nullptr ? text : "";
  switch (item) {
    case kSavedMixes: {
      const int row = selection_window().selected_row();
      const auto& saved = config().fertility().liquid_blend_list();
      // With no selection, or a row past the end of the list, the list stays open and nothing is
      // loaded.
      if (row < 0 || row >= saved.size()) return item;
      // A copy, because the operation must not hold a reference into the configuration. The saved
      // mix replaces the field's whole mix for this product, amounts and units included.
      const LiquidProduct chosen = saved.Get(row);
      submit_field_store_operation([uuid, product, chosen](std::string* error) {
        return FieldConfig::set_field_liquid_product(&uuid, product, chosen, error);
      });
      return kButtonPage;
    }
    // Enter only renames the field's mix. Adding it to the saved list is done by start_save(),
    // from the up button.
    case kMixName:
      submit_field_store_operation([uuid, product, typed](std::string* error) {
        return FieldConfig::set_field_liquid_blend_name(&uuid, product, typed, error);
      });
      return kButtonPage;
    case kCapacity: {
      double stored = 0;
      // A refused entry submits nothing and stays in the editor. An accepted one comes back in
      // stored units, which is what the field operation takes.
      if (!kdose_checked_entry(text, mix_metric_factor(static_cast<MixUnits>(capacity_units_)), metric(),
                               veltrin::config::CTLiquidProduct_total_quantity_limits(), &stored, result)) {
        return item;
      }
      submit_field_store_operation([uuid, product, stored](std::string* error) {
        return FieldConfig::set_field_liquid_total_quantity(&uuid, product, stored, error);
      });
      return kButtonPage;
    }
    case kIngredientName: {
      const int i = ingredient_index_;
      submit_field_store_operation([uuid, product, i, typed](std::string* error) {
        return FieldConfig::set_field_liquid_ingredient_name(&uuid, product, i, typed, error);
      });
      // Kept here so that the quantity editor, which opens next, can show the name before the
      // field has it.
      ingredient_name_ = typed;
      return kIngredientQuantity;
    }
    case kIngredientQuantity: {
      double stored = 0;
      if (!kdose_checked_entry(text, mix_metric_factor(static_cast<MixUnits>(ingredient_units_)), metric(),
                               veltrin::config::LiquidProduct_CTIngredient_quantity_limits(), &stored, result)) {
        return item;
      }
      const int i = ingredient_index_;
      submit_field_store_operation([uuid, product, i, stored](std::string* error) {
        return FieldConfig::set_field_liquid_ingredient_quantity(&uuid, product, i, stored, error);
      });
      return kButtonPage;
    }
    default:
      return item;
  }
}

void ConfigLiquidProductMixScreen::browse_enter() { show_previous_window(1); }

void ConfigLiquidProductMixScreen::browse_up() {
  switch (selection_window().active_item()) {
    case kButtonPage:
      select_item(kMixName, -1, 1);
      break;
    case kIngredientQuantity:
      select_item(kIngredientName, ingredient_index_, 1);
      break;
    // The name editor stays open after this, which update() needs to finish a save that waits for
    // a rename.
    case kMixName:
      start_save();
      break;
    default:
      break;
  }
}

void ConfigLiquidProductMixScreen::browse_down() {
  switch (selection_window().active_item()) {
    case kButtonPage:
      select_item(kCapacity, -1, 1);
      break;
    case kMixName:
      select_item(kSavedMixes, -1, 1);
      break;
    case kCapacity:
      select_item(kCapacityUnits, -1, 1);
      break;
    case kIngredientQuantity:
      remove_ingredient();
      break;
    default:
      break;
  }
}

void ConfigLiquidProductMixScreen::remove_ingredient() {
  const std::string uuid = uuid_;
  const int product = product_index();
  const int i = ingredient_index_;
  submit_field_store_operation([uuid, product, i](std::string* error) {
    return FieldConfig::remove_field_liquid_ingredient(&uuid, product, i, error);
  });
  // mix_ is not changed here; the cell disappears when an update brings the field's mix without
  // the ingredient.
  select_item(kButtonPage, -1, 0);
}

// Saves the current mix under the typed name. A changed name is first sent to the field, a name
// already in the list needs a confirmation, and the copy into the list is made at once or, after a
// rename, by update().
void ConfigLiquidProductMixScreen::start_save() {
  const std::string typed = StringUtils::trim(selection_window().edit_text());
  if (typed.empty()) {
    post_field_notice(mix_tr("Please specify a mix name."));
    return;
  }
  pending_name_ = typed;
  renamed_ = typed != mix_.blend_name();
  // Sent before the overwrite question is asked, so the field's mix keeps the new name even when
  // the answer is No.
  if (renamed_) {
    const std::string uuid = uuid_;
    const int product = product_index();
    const std::string fallback = mix_tr("Error updating mix name.");
    submit_field_store_operation([uuid, product, typed, fallback](std::string* error) {
      const int32_t result = FieldConfig::set_field_liquid_blend_name(&uuid, product, typed, error);
      // A result of 1 means success. A failure that brings no message of its own gets the
      // translated fallback.
      if (result != 1 && error->empty()) *error = fallback;
      return result;
    });
  }
  const auto& saved = config().fertility().liquid_blend_list();
  // The comparison is exact, so "Mix a" and "Mix A" are two different saved mixes.
  const bool taken = std::any_of(saved.begin(), saved.end(),
                                 [&](const LiquidProduct& each) { return each.blend_name() == pending_name_; });
  if (taken) {
    Popup popup;
    popup.set_text(TextSpec{0,
                            "A mix with the same name already exists in the list of saved mixes?  Would you like to "
                            "overwrite the existing saved mix with the current mix?",
                            nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.set_screen_callback(kOverwriteTag);
    popup.post();
    return;
  }
  if (renamed_) {
    // mix_ still has the old name at this point; update() makes the copy once the new one has
    // arrived.
    save_pending_ = true;
  } else {
    save_to_list();
  }
}

// Copies the mix as last read from the field, not text still being typed. The pending state is
// cleared even when saving fails, so update() does not try again and post the notice each time.
void ConfigLiquidProductMixScreen::save_to_list() {
  LiquidProduct saved = mix_;
  saved.set_blend_name(pending_name_);
  const veltrin::config::ValidationResult verdict = veltrin::config::save_fertility_liquid_blend(kdose_change_set(), saved);
  post_field_notice(verdict.ok ? mix_tr("Save Complete") : verdict.message);
  pending_name_.clear();
  save_pending_ = false;
}

void ConfigLiquidProductMixScreen::on_popup_answer(int tag, int button) {
  // Button 1 is the first one, "Yes", in both questions; any other answer changes nothing.
  if (button != 1) return;
  if (tag == kDeleteTag) {
    const veltrin::config::ValidationResult verdict =
        veltrin::config::remove_fertility_liquid_blend(kdose_change_set(), delete_name_);
    if (!verdict.ok) post_field_notice(verdict.message);
    select_item(kMixName, -1, 1);
  } else if (tag == kOverwriteTag && !pending_name_.empty()) {
    // The rename may have reached the field while the question was open. update() did not save
    // then, because save_pending_ was not set, so the copy is made here; if the name is still the
    // old one, update() is left to do it.
    if (renamed_ && mix_.blend_name() != pending_name_) {
      save_pending_ = true;
    } else {
      save_to_list();
    }
  }
}

void ConfigLiquidProductMixScreen::common_back() {
  // Checked first, so that the button page is not selected after the wizard has already moved on.
  if (kdose_wizard_moved_on(*this)) return;
  select_item(kButtonPage, -1, 0);
}

// Goes one level up: unit lists return to their amount, the saved list returns to the mix name,
// and the other editors leave through common_back().
void ConfigLiquidProductMixScreen::back() {
  switch (selection_window().active_item()) {
    case kButtonPage:
      kdose_back(*this);
      break;
    case kSavedMixes:
      select_item(kMixName, -1, 1);
      break;
    case kCapacityUnits:
      select_item(kCapacity, -1, 1);
      break;
    case kIngredientUnits:
      select_item(kIngredientQuantity, -1, 1);
      break;
    case kIngredientName:
      // touch_ingredient() clears this name for a new ingredient, so going back gives up adding
      // it. With a name set, the editor was reached from the quantity and returns there.
      if (!ingredient_name_.empty()) {
        select_item(kIngredientQuantity, -1, 1);
      } else {
        common_back();
      }
      break;
    default:
      common_back();
      break;
  }
}

int ConfigLiquidProductMixScreen::scroll(int, int) { return 0; }

}  // namespace Gui
