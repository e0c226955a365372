/*
 * Sets up the insecticide meter and three product sections, each with a product, active rows and a
 * calibration mass. Pressing a setting opens its item through open_editor(); apply_choice() or
 * apply_value() then sends the answer to the configuration edits and returns the item to show
 * next. section_ carries the section being edited from one item to the next, and chosen_product_
 * carries a product from the search to the company list. Search results are positions in the
 * product catalogue, so show_screen() discards both together. Offsets and masses are held in
 * inches and pounds and converted only when shown or entered.
 */
#include "gui/row_drives/config_krotor_insecticide_setup_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/catalogues/product_database.h"
#include "config/change_set/change_set.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "config/planter/row_flags.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/active_rows_options.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/row_drives/krotor_insecticide_setup_tables.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;
using InsecticideSetup = ConfigKRotorInsecticideSetupScreen;

constexpr uint32_t kSetupMask = 0x1408;
constexpr int kSetupBackground = 10;
constexpr int kSetupButtonStyle = 10;
constexpr int kSetupSections = 3;
constexpr int kSetupRowLimit = 54;
constexpr int kSetupAdvancedWindow = 29;
constexpr int kSetupSystemsTab = 1;
// The product that calls for the low flow meter. Choosing it under another meter type, or another
// meter type while a section holds it, raises the same warning.
constexpr int32_t kLowFlowProductId = 11320;
// Catalogue names longer than this many bytes are cut in set_product() before they are stored; the
// company name has its own limit below.
constexpr size_t kProductNameLimit = 30;
constexpr size_t kCompanyNameLimit = 48;
constexpr double kSetupCentimetresPerInch = 2.5399999618530273;
constexpr double kSetupInchesPerCentimetre = 0.3937007784843445;
constexpr double kSetupKilogramsPerPound = 0.4535999894142151;
constexpr double kSetupPoundsPerKilogram = 2.204585552215576;
constexpr const char* kProductCataloguePath = "./hybrids/products.ipdb";
constexpr const char* kSetupBlank = " ";
// Shared by draw(), which lays out the result cells, and apply_choice(), which works out the cell
// that was pressed. Both split it in three each way, giving cells 179 wide and 45 high.
constexpr Rect kResultsArea{1, 51, 538, 135};
constexpr RgbColor kSectionColours[kSetupSections] = {{1, 0, 1}, {0, 1, 1}, {0, 1, 0}};
constexpr RgbColor kSetupGreyText{0.5, 0.5, 0.5};
constexpr RgbColor kSetupRed{1, 0, 0};
constexpr RgbColor kSetupValueGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr int kProductBox = 4;
// First of three consecutive buttons, one for each section, so section s uses 7 + s. The
// calibration buttons follow the same scheme from 10, which makes section B's mass button 11.
constexpr int kActiveRowsButton = 7;
constexpr int kCalMassButton = 10;
constexpr int kMeterTypeButton = 0;
constexpr int kOffsetButton = 2;

// Screen coordinates less the content origin.
TextBoxDescriptor setup_box(int32_t id, const char* text, Rect rect, int32_t font) {
  return {id,   TextArg(TextSpec{0, text, nullptr}), Rect{rect.x - 1, rect.y - 51, rect.w, rect.h}, kAlignCentre, font,
          font - 4, 0,  0,  kBlack, kWhite, TextBoxFormat{}};
}

std::array<TextBoxDescriptor, InsecticideSetup::kBoxes> kSetupBoxes = {{
    setup_box(0, "Insecticide A", {7, 244, 168, 40}, 20),
    setup_box(1, "Insecticide B", {185, 244, 168, 40}, 20),
    setup_box(2, "Insecticide C", {364, 244, 168, 40}, 20),
    setup_box(3, "Insecticide Section Setup", {1, 193, 540, 45}, 24),
}};

// Writes to the result only on a refusal. On success it stays as the caller set it up.
void report_setup_verdict(EditResult* result, const ValidationResult& verdict) {
  if (verdict.ok) return;
  result->ok = false;
  result->message = verdict.message;
}

std::string setup_two_decimals(double value) { return format_with_number(TextArg("%.2lf"), value); }

// The letter is put in after translation, so a translated title may have %c at any position, and
// one without it is used as it is. Section 1 turns "Insecticide %c" into "Insecticide B".
std::string setup_title(const char* format, int section) {
  std::string title = TextSpec{0, format, nullptr}.translated();
  const std::size_t at = title.find("%c");
  if (at != std::string::npos) title.replace(at, 2, 1, static_cast<char>('A' + section));
  return title;
}

}  // namespace

ConfigKRotorInsecticideSetupScreen::ConfigKRotorInsecticideSetupScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kKRotorInsecticideSetupButtons.data(), buttons_.data(), static_cast<int>(buttons_.size()));
  set_text_boxes(kSetupBoxes.data(), boxes_.data(), kBoxes);
}

// Withdraws the registration made in show_screen() before the screen goes away.
ConfigKRotorInsecticideSetupScreen::~ConfigKRotorInsecticideSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

SettingButton& InsecticideSetup::button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

const PlanterConfig& InsecticideSetup::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// Opens the catalogue on first need and at most once a visit. The attempt is noted before the
// result is known, so a catalogue that cannot be opened is not tried again at each key press.
// Callers must handle null and must not keep the pointer, since show_screen() resets its owner.
veltrin::config::ProductDatabase* InsecticideSetup::catalogue() {
  if (!catalogue_tried_) {
    catalogue_tried_ = true;
    catalogue_ = veltrin::config::open_product_database(kProductCataloguePath);
  }
  return catalogue_ != nullptr && catalogue_->is_open() ? catalogue_.get() : nullptr;
}

double InsecticideSetup::shown_offset(double inches) const { return units_ == 1 ? inches * kSetupCentimetresPerInch : inches; }
double InsecticideSetup::shown_mass(double pounds) const { return units_ == 1 ? pounds * kSetupKilogramsPerPound : pounds; }

// A section counts as in use when its product has a name; disable_section() relies on this by
// storing an empty one. A section of -1, or one past the stored list, simply gives false.
bool InsecticideSetup::section_has_product(int section) const {
  const Insecticide& insecticide = config().insecticide();
  return section >= 0 && section < insecticide.section_size() && !insecticide.section(section).product().name().empty();
}

void InsecticideSetup::show_screen(GuiData data, GtkWidget* widget) {
  // The catalogue is read anew at each visit.
  catalogue_.reset();
  // Has to be cleared with the catalogue. Left set, catalogue() would skip the opening and return
  // null for the whole visit.
  catalogue_tried_ = false;
  // The results are positions in the catalogue just dropped and mean nothing in the next one.
  results_.clear();
  query_.clear();
  result_page_ = 0;
  show_with_params(data, widget);
  // Remembered so that back() and browse_enter() can tell the item the window was opened on from
  // those reached later.
  entry_item_ = std::max(open_item(), 0);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, "kRotor Insecticide Setup", nullptr});
  set_tab_bar(1, kSetupSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kSetupMask, 0, 0, 0);
  update(data, 1);
}

// Fills the main view's values. A section without a product gets its grey placeholder name, dashes
// for values and buttons marked as not valid.
void InsecticideSetup::show_main(const PlanterConfig& shown) {
  const Insecticide& insecticide = shown.insecticide();
  const std::string unit = units_ == 1 ? " cm" : " in";
  buttons_[kOffsetButton].value_box().set_text(
      drawing_area(), TextArg((setup_two_decimals(shown_offset(insecticide.delivery_offset())) + unit).c_str()));
  buttons_[kMeterTypeButton].value_box().set_text(drawing_area(),
                                                  TextArg(kInsecticideMeterTypeScreenNames.name(insecticide.meter_type())));
  for (int s = 0; s < kSetupSections; ++s) {
    const bool named = section_has_product(s);
    TextBox& product = boxes_[static_cast<std::size_t>(s)];
    SettingButton& rows = buttons_[static_cast<std::size_t>(kActiveRowsButton + s)];
    SettingButton& mass = buttons_[static_cast<std::size_t>(kCalMassButton + s)];
    rows.set_validity(named);
    mass.set_validity(named);
    if (!named) {
      product.set_text(drawing_area(), TextArg(setup_title("Insecticide %c", s).c_str()));
      product.set_style_colors(1, kSectionColours[s], kSetupGreyText);
      rows.value_box().set_text(drawing_area(), TextArg("-"));
      mass.value_box().set_text(drawing_area(), TextArg("-"));
      // Colours persist between updates, so they are set back here. Otherwise a section that
      // showed a zero mass on red and then lost its product would show its dash on red.
      mass.value_box().set_style_colors(1, kSetupValueGrey, kBlack);
      continue;
    }
    // The index is in range here, because section_has_product() has just compared it with the
    // section count of the same configuration.
    const Insecticide::InsecticideSection& section = insecticide.section(s);
    product.set_text(drawing_area(), TextArg((section.product().name() + "\n" + section.product().company().name()).c_str()));
    product.set_style_colors(1, kSectionColours[s], kBlack);
    std::string rows_text;
    if (section.rows_active() == PlanterConfig::ACTIVE_ROWS_CUSTOM) {
      // Takes the smallest of the three counts, so the text covers neither rows the planter lacks
      // nor flags that are not stored. With 16 planter rows and 54 flags, only the first 16 are
      // described.
      const int count = std::min({static_cast<int>(shown.planter().num_rows()), kSetupRowLimit,
                                  section.rows_enabled_size()});
      rows_text = row_ranges_string(veltrin::config::row_values(section.rows_enabled()), count);
    } else {
      rows_text = veltrin::config::kActiveRowsNames.name(section.rows_active()).translated();
    }
    rows.value_box().set_text(drawing_area(), TextArg(rows_text.c_str()));
    const std::string mass_text = setup_two_decimals(shown_mass(section.cal_mass())) + (units_ == 1 ? " kg" : " lbs");
    mass.value_box().set_text(drawing_area(), TextArg(mass_text.c_str()));
    // A product with a mass of exactly 0 has no calibration yet, so the value is shown white on
    // red.
    const bool none = section.cal_mass() == 0.0;
    mass.value_box().set_style_colors(1, none ? kSetupRed : kSetupValueGrey, none ? kWhite : kBlack);
  }
}

// The main view's values are refreshed only while no editor is open. Nothing is lost by that,
// since open_editor() ends with an update() when it closes the editor.
void InsecticideSetup::update(GuiData data, int first) {
  units_ = data ? data->display_config().display_units : 0;
  const bool main_view = !selection_window().is_open();
  for (SettingButton& b : buttons_) b.set_style(drawing_area(), main_view ? kSetupButtonStyle : kHiddenButtonStyle, 0);
  for (TextBox& b : boxes_) b.set_hidden(!main_view);
  if (main_view) show_main(config());
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Sets the Enter, Up and Down buttons for the active item. It runs again whenever the item, the
// results or the page change, because the labels are derived from all three.
void InsecticideSetup::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  const int item = editor.active_item();
  const TextArg blank(kSetupBlank);
  if (item == kProductSearch) {
    const std::string found = too_many_ ? std::string(kSetupBlank)
                                        : format_with_number(TextArg(TextSpec{0, "%d\nfound", nullptr}),
                                                             static_cast<int>(results_.size()));
    set_enter_button(1, 0, TextArg(found.c_str()));
    // True only if a result lies beyond this page, so exactly one full page of results leaves Down
    // dark.
    const bool later = static_cast<int>(results_.size()) > (result_page_ + 1) * kResultsPerPage;
    set_up_button(TextArg(), 0, result_page_ > 0 ? 8 : 0);
    set_down_button(TextArg(), 0, later ? 8 : 0);
    editor.set_enter_to_screen(1);
  } else if (item == kOffsetEntry || item == kMeterTypeList) {
    set_up_button(blank, 0, 0);
    set_down_button(blank, 0, 0);
    if (item == kMeterTypeList) {
      set_enter_button(1, 0, blank);
      editor.set_enter_to_screen(1);
    }
  } else {
    set_up_button(blank, 0, 0);
    set_down_button(TextArg(TextSpec{0, "Advanced\nSetup", nullptr}), 1, 0);
  }
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

// Returns the text to show in place of the results, or null when there are results to draw. The
// order matters: an empty query or a missing catalogue also leaves the list empty and would
// otherwise read as a search without matches. It looks at catalogue_ without opening it, so
// search() must have run first.
const char* InsecticideSetup::results_notice() const {
  if (catalogue_ == nullptr || !catalogue_->is_open()) return "The insecticide product list could not be loaded";
  if (query_.empty()) return "To search, please enter the product name below";
  if (too_many_) return "To search, please enter the product name below\n(Too many matching items)";
  if (results_.empty()) return "No products match your search";
  return nullptr;
}

// Rebuilds the result list from the text. The page is kept where possible, which lets browse_up()
// and browse_down() change result_page_ and then simply search again with the same query.
void InsecticideSetup::search(const std::string& text) {
  query_ = text;
  results_.clear();
  too_many_ = false;
  veltrin::config::ProductDatabase* products = catalogue();
  if (products != nullptr) {
    products->set_query(text.c_str());
    products->matches(&results_, &too_many_);
    // Drops withheld products and positions that cannot be read before anything is counted, so the
    // count, the paging and the cells all refer to the same entries.
    std::erase_if(results_, [&](uint32_t position) {
      const auto product = products->product(position);
      return !product || product->withheld();
    });
  }
  // An empty list still counts as one page. If the user is on page 2 and a longer query leaves a
  // single page, min(2, 0) moves back to page 0 instead of showing nothing.
  const int pages = std::max(1, static_cast<int>((results_.size() + kResultsPerPage - 1) / kResultsPerPage));
  result_page_ = std::min(result_page_, pages - 1);
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Acts on a pressed cell, counted from 0, left to right and then down. A notice normally blocks
// the press; the exception is an empty list for a section that has a product, where cell 0
// disables the section.
void InsecticideSetup::choose_result_cell(int cell) {
  if (results_notice() != nullptr && !(results_.empty() && section_has_product(section_))) return;
  const std::size_t index = static_cast<std::size_t>(result_page_ * kResultsPerPage + cell);
  // The place right after the last result is the disable entry. With 4 results, cells 0 to 3 on
  // page 0 are products and cell 4 switches the section off.
  if (index == results_.size() && section_has_product(section_)) {
    disable_section();
    select_item(0, -1, 0);
    return;
  }
  if (index >= results_.size()) return;
  veltrin::config::ProductDatabase* products = catalogue();
  if (products == nullptr) return;
  chosen_product_ = results_[index];
  products->select_product(chosen_product_);
  const auto product = products->product(chosen_product_);
  if (!product) return;
  // With a single company there is nothing to ask, so entry 0 is stored at once. Otherwise the
  // company list opens and finds the product through chosen_product_.
  if (product->company_count == 1) {
    set_product(chosen_product_, 0);
    select_item(0, -1, 0);
  } else {
    select_item(kCompanyList, section_, 0);
  }
}

// Only informs the operator; the meter type is left as it is, and the callers carry on with their
// edit.
void InsecticideSetup::warn_low_flow() const {
  Popup popup;
  popup.set_text(TextSpec{0,
                          "Low Flow Meter is required for applying Aztec HC. Verify Low Flow meter is installed and "
                          "select Low Flow meter under Meter Type.",
                          nullptr});
  popup.post();
}

// Stores a product and one of its companies in the current section. company_entry is a place in
// the product's own list, so a product with two companies takes 0 or 1. If a lookup fails, nothing
// is stored.
void InsecticideSetup::set_product(uint32_t product_position, uint32_t company_entry) {
  veltrin::config::ProductDatabase* products = catalogue();
  if (products == nullptr || section_ < 0) return;
  const auto product = products->product(product_position);
  if (!product || company_entry >= product->company_count) return;
  const auto company = products->product_company(product_position, company_entry);
  if (!company) return;
  const std::string name(product->name.substr(0, kProductNameLimit));
  const std::string company_name(company->name.substr(0, kCompanyNameLimit));
  if (product->id == kLowFlowProductId && config().insecticide().meter_type() != Insecticide::VELTRIN_LOW_FLOW) {
    warn_low_flow();
  }
  // The names are stored beside the ids, and show_main() displays them from the configuration
  // without opening the catalogue.
  const ValidationResult verdict = veltrin::config::set_insecticide_section_product(
      setup_change_set(), static_cast<unsigned>(section_), product->id, name, company->id, company_name);
  // A message is shown whenever there is one, whether or not the edit was accepted.
  if (!verdict.message.empty()) {
    Popup popup;
    popup.set_text(TextArg(verdict.message.c_str()));
    popup.post();
  }
}

// Clears the product, then the rate, then the mass, each step only if the one before was accepted,
// and shows the message of the first refusal. section_ must not be negative here, as it is
// converted to unsigned; choose_result_cell() ensures that by checking section_has_product()
// first.
void InsecticideSetup::disable_section() {
  const auto s = static_cast<unsigned>(section_);
  ValidationResult verdict = veltrin::config::set_insecticide_section_product(setup_change_set(), s, -1, "", -1, "");
  if (verdict.ok) verdict = veltrin::config::set_insecticide_section_application_rate(setup_change_set(), s, 0.0);
  if (verdict.ok) verdict = veltrin::config::set_insecticide_section_cal_mass(setup_change_set(), s, 0.0);
  if (verdict.ok) return;
  Popup popup;
  popup.set_text(TextArg(verdict.message.c_str()));
  popup.post();
}

// Opens the editor for an item and loads it with the stored value. An item not listed closes the
// editor, forgets the section and restores the main title.
void InsecticideSetup::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  const Insecticide& insecticide = config().insecticide();
  // A negative sub keeps the section chosen earlier. If there is none, the line below shows
  // section A's values, but section_ itself stays -1, and the row edits then use the calls that
  // take no section.
  if (sub >= 0 && sub < kSetupSections) section_ = sub;
  const int s = std::max(section_, 0);
  const Insecticide::InsecticideSection& section =
      s < insecticide.section_size() ? insecticide.section(s) : Insecticide::InsecticideSection::default_instance();
  const auto add = [&](int32_t value, const std::string& text) {
    editor.add_item(value, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  };
  char text[32];
  switch (item) {
    case kOffsetEntry:
      editor.open(item, selection_mode::kNumberPad,
                  TextSpec{0, units_ == 1 ? "Insecticide Delivery Offset (cm)" : "Insecticide Delivery Offset (inches)",
                           nullptr}
                      .translated(),
                  -1, -1);
      editor.set_edit_text(10, setup_two_decimals(shown_offset(insecticide.delivery_offset())).c_str());
      break;
    case kDriveRatioEntry:
      editor.open(item, selection_mode::kNumberPad, TextSpec{0, "Insecticide Drive Ratio", nullptr}.translated(), -1,
                  -1);
      editor.set_edit_text(10, setup_two_decimals(insecticide.drive_ratio()).c_str());
      break;
    case kCalMassEntry:
      editor.open(item, selection_mode::kNumberPad,
                  TextSpec{0, units_ == 1 ? "Mass in kg of 473ml (2 US cups) of product" : "Weight in lbs of 2 cups of product",
                           nullptr}
                      .translated(),
                  -1, -1);
      set_title(TextArg(setup_title("Insecticide Section %c Calibration", s).c_str()));
      // Keeps six decimals where the other entries have two, so a small mass is not rounded before
      // editing: 1 lb appears as 0.453600 kg.
      std::snprintf(text, sizeof text, "%f", shown_mass(section.cal_mass()));
      editor.set_edit_text(-1, text);
      break;
    case kMeterTypeList:
      editor.open(item, selection_mode::kGrid, TextSpec{0, "Insecticide Meter Type", nullptr}.translated(), -1, -1);
      // The item's value is the meter type itself, and apply_choice() reads it back from the
      // pressed row, so the order of the entries is free to change.
      add(Insecticide::VELTRIN, TextSpec{0, "VT Standard", nullptr}.translated());
      add(Insecticide::VELTRIN_LOW_FLOW, TextSpec{0, "VT Low Flow", nullptr}.translated());
      break;
    case kProductSearch:
      editor.open(item, selection_mode::kKeyboard, nullptr, -1, -1);
      set_title(TextArg(setup_title("Insecticide Section %c Product Search", s).c_str()));
      editor.set_edit_text(-1, section.product().name().c_str());
      // Searching at once makes the results match the name already in the entry. It also opens the
      // catalogue, without which results_notice() would report at the first draw that the list
      // could not be loaded.
      search(section.product().name());
      break;
    case kCompanyList: {
      editor.open(item, selection_mode::kGrid, nullptr, -1, -1);
      set_title(TextArg(setup_title("Insecticide Section %c Company", s).c_str()));
      veltrin::config::ProductDatabase* products = catalogue();
      const auto product = products != nullptr ? products->product(chosen_product_) : std::nullopt;
      for (uint32_t e = 0; product && e < product->company_count; ++e) {
        const auto company = products->product_company(chosen_product_, e);
        // The value is the company's place in the product's list, not its id, because
        // set_product() expects the place. A company that cannot be read is left out without
        // shifting the values of the others.
        if (company) add(static_cast<int32_t>(e), std::string(company->name));
      }
      break;
    }
    case kActiveRowsList:
      editor.open(item, selection_mode::kGrid, nullptr, -1, -1);
      set_title(TextArg(setup_title("Insecticide Section %c Active Rows", s).c_str()));
      add_active_rows_options(editor, veltrin::config::kActiveRowsNames, section.rows_active());
      break;
    case kRowList: {
      editor.open(item, selection_mode::kGridTinyMultiple, nullptr, -1, -1);
      set_title(TextArg(setup_title("Insecticide Section %c Active Rows List", s).c_str()));
      const int rows = std::min(static_cast<int>(config().planter().num_rows()), kSetupRowLimit);
      for (int r = 0; r < rows; ++r) {
        // Values count from 0 and labels from 1, so value 15 reads "16". A row without a stored
        // flag starts unticked.
        add(r, std::to_string(r + 1));
        editor.set_check_mark(r, r < section.rows_enabled_size() && section.rows_enabled(r) ? 1 : 0);
      }
      break;
    }
    default:
      section_ = -1;
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      set_title(TextSpec{0, "kRotor Insecticide Setup", nullptr});
  }
  update(data(), 1);
}

// Stores a choice from a list and returns the item to show next, 0 being the main view. A row
// below 0 means nothing was picked, and the list stays.
int InsecticideSetup::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index, EditResult* result) {
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kMeterTypeList: {
      if (row < 0) return item;
      const int type = editor.item_value(row);
      const Insecticide& insecticide = config().insecticide();
      bool low_flow_product = false;
      // The meter type applies to the whole insecticide setup, so one section with the product is
      // enough for the warning. The new type is sent on regardless.
      for (int s = 0; s < insecticide.section_size() && s < kSetupSections; ++s) {
        low_flow_product |= insecticide.section(s).product().id() == kLowFlowProductId;
      }
      if (type != Insecticide::VELTRIN_LOW_FLOW && low_flow_product) warn_low_flow();
      report_setup_verdict(result, veltrin::config::set_insecticide_meter_type(setup_change_set(), type));
      return 0;
    }
    case kProductSearch:
      // A press inside the results picks a cell; anything else in this item, including a call
      // without an event, counts as a change of the search text. The far edges are excluded, which
      // keeps column and line within 0 to 2.
      if (event != nullptr && event->y >= kResultsArea.y && event->y < kResultsArea.y + kResultsArea.h &&
          event->x >= kResultsArea.x && event->x < kResultsArea.x + kResultsArea.w) {
        const int column = static_cast<int>((event->x - kResultsArea.x) * 3 / kResultsArea.w);
        const int line = static_cast<int>((event->y - kResultsArea.y) * 3 / kResultsArea.h);
        choose_result_cell(line * 3 + column);
        // choose_result_cell() may already have moved on to the company list or the main view, so
        // the item now active is returned and not the one passed in.
        return editor.active_item();
      }
      search(editor.edit_text());
      return item;
    case kCompanyList:
      if (row < 0) return item;
      set_product(chosen_product_, static_cast<uint32_t>(editor.item_value(row)));
      return 0;
    case kActiveRowsList: {
      if (row < 0) return item;
      const int option = editor.item_value(row);
      const ValidationResult verdict =
          section_ >= 0 ? veltrin::config::set_insecticide_section_rows_active(setup_change_set(), section_, option)
                        : veltrin::config::set_insecticide_rows_active_option(setup_change_set(), option);
      report_setup_verdict(result, verdict);
      // The custom option needs a second step in which the rows themselves are ticked; the other
      // options are complete as they are.
      return option == PlanterConfig::ACTIVE_ROWS_CUSTOM ? kRowList : 0;
    }
    default:
      (void)button_index;
      return editor.active_item();
  }
}

// Stores a typed value or the ticked rows. For the mass and the row list a refusal returns the
// same item, so the entry can be corrected.
int InsecticideSetup::apply_value(int item, const char*, int, double double_value, EditResult* result) {
  switch (item) {
    case kOffsetEntry:
      report_setup_verdict(result, veltrin::config::set_insecticide_delivery_offset(
                                       setup_change_set(), units_ == 1 ? double_value * kSetupInchesPerCentimetre
                                                                       : double_value));
      return 0;
    case kDriveRatioEntry:
      report_setup_verdict(result, veltrin::config::set_insecticide_drive_ratio(setup_change_set(), double_value));
      return 0;
    case kCalMassEntry: {
      // Metric entry is turned back into pounds: 0.45 kg is stored as about 0.99 lb.
      const ValidationResult verdict = veltrin::config::set_insecticide_section_cal_mass(
          setup_change_set(), static_cast<unsigned>(std::max(section_, 0)),
          units_ == 1 ? double_value * kSetupPoundsPerKilogram : double_value);
      report_setup_verdict(result, verdict);
      return verdict.ok ? 0 : item;
    }
    case kRowList: {
      // Starts with no row ticked and has room for the 54 entries to which open_editor() limits
      // the list. Both use kSetupRowLimit, and the array must not become smaller than the list.
      bool ticks[kSetupRowLimit] = {};
      selection_window().get_checks(ticks);
      veltrin::config::InsecticideRowFlags flags{};
      for (int r = 0; r < kSetupRowLimit; ++r) flags[static_cast<std::size_t>(r)] = ticks[r] ? 1 : 0;
      const ValidationResult verdict =
          section_ >= 0
              ? veltrin::config::set_insecticide_section_custom_rows(setup_change_set(), static_cast<unsigned>(section_),
                                                                     flags)
              : veltrin::config::set_insecticide_custom_rows(setup_change_set(), flags);
      report_setup_verdict(result, verdict);
      return verdict.ok ? 0 : item;
    }
    default:
      return item;
  }
}

// Searches while the name is being typed. The base class handles the key first, and both the
// active item and the text are read afterwards, so the search uses the state it left behind.
int InsecticideSetup::key_release(GtkWidget* widget, GdkEventKey* event) {
  const int handled = ConfigScreen::key_release(widget, event);
  if (selection_window().active_item() == kProductSearch) search(selection_window().edit_text());
  return handled;
}

// Leaves the window only from the item it was opened on; in an editor reached later, Enter does
// nothing here.
void InsecticideSetup::browse_enter() {
  if (selection_window().active_item() == entry_item_) show_previous_window(1);
}

// Searching again with the stored query brings the page limits, button labels and picture up to
// date after the step.
void InsecticideSetup::browse_up() {
  if (selection_window().active_item() != kProductSearch || result_page_ == 0) return;
  --result_page_;
  search(query_);
}

// Down has two meanings: on the main view it opens the advanced setup window, and in the product
// search it turns to the next page if one exists.
void InsecticideSetup::browse_down() {
  const int item = selection_window().active_item();
  if (item == 0) {
    show_window(kSetupAdvancedWindow, 0, 0, 1, -1);
  } else if (item == kProductSearch &&
             static_cast<int>(results_.size()) > (result_page_ + 1) * kResultsPerPage) {
    ++result_page_;
    search(query_);
  }
}

int InsecticideSetup::scroll(int, int) { return 0; }

// Goes back one step: from companies to the search, from the row list to the active rows options,
// and from other editors to the main view. The entry item is tested first, so a window opened
// directly on an editor is left from there.
void InsecticideSetup::back() {
  const int item = selection_window().active_item();
  if (item == entry_item_) {
    show_previous_window(1);
  } else if (item == kCompanyList) {
    select_item(kProductSearch, section_, 0);
  } else if (item == kRowList) {
    select_item(kActiveRowsList, section_, 0);
  } else {
    select_item(0, -1, 0);
  }
}

// Draws the main view or the open editor. In the product search the results are painted after the
// selection window, because they cover its upper part.
void InsecticideSetup::draw(cairo_t* cr) {
  const bool main_view = !selection_window().is_open();
  if (main_view) {
    draw_tab_bar(cr);
    draw_button(cr, Rect{1, 97, 538, 382}, kSetupBackground, 0);
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
    draw_frame(cr);
    return;
  }
  draw_button(cr, kConfigContent, kSetupBackground, 0);
  if (selection_window().draw(cr)) update_enter_label();
  if (selection_window().active_item() == kProductSearch) {
    draw_button(cr, kResultsArea, kSetupBackground, 0);
    const char* notice = results_notice();
    const bool disable_offered = section_has_product(section_);
    // With an open catalogue, an empty list still shows its cells if the section has a product, so
    // that the disable entry can be reached without any match.
    if (notice != nullptr && !(results_.empty() && disable_offered && catalogue_ != nullptr && catalogue_->is_open())) {
      const TextArg text(TextSpec{0, notice, nullptr});
      draw_label(cr, &kResultsArea, 0, &text, kAlignCentre, 18, 14, kBlack, kWhite);
    } else {
      const int cell_w = kResultsArea.w / 3 - 12;
      const int cell_h = kResultsArea.h / 3 - 12;
      for (int cell = 0; cell < kResultsPerPage; ++cell) {
        const std::size_t index = static_cast<std::size_t>(result_page_ * kResultsPerPage + cell);
        std::string name;
        if (index < results_.size()) {
          // Results come only from a catalogue that search() found open, so catalogue_ is not null
          // when the index is within the list.
          const auto product = catalogue_->product(results_[index]);
          if (product) name = std::string(product->name);
        } else if (index == results_.size() && disable_offered) {
          name = TextSpec{0, "DISABLE SECTION", nullptr}.translated();
        } else {
          // Nothing follows the last result or the disable entry, so the remaining cells are not
          // drawn.
          break;
        }
        // Each label is inset by 3 and is 12 smaller than its cell, which leaves gaps between
        // neighbours. Cell 4 is drawn at x 183, y 99, 167 wide and 33 high.
        const Rect rect{kResultsArea.x + (cell % 3) * (kResultsArea.w / 3) + 3,
                        kResultsArea.y + (cell / 3) * (kResultsArea.h / 3) + 3, cell_w, cell_h};
        const TextArg text(name.c_str());
        draw_label(cr, &rect, 1, &text, kAlignCentre, 16, 10, kSetupValueGrey, kBlack);
      }
    }
  }
  draw_frame(cr);
}

}  // namespace Gui
