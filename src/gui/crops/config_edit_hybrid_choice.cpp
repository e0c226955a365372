// The hybrid edit screen's editors that choose which hybrid is edited and
// add new ones: the choice list, the catalogue search with its company
// list, and the new-name keyboard.
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "RyzelConfig.pb.h"
#include "config/catalogues/ryzel_catalogue.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/seed_hybrids/seed_hybrid_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "debuglog/debug_log.h"
#include "gui/config_screen/prescription_follow_ups.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/crops/config_edit_hybrid_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_utils.h"
#include "util/utf8_prefix.h"

namespace Gui {

namespace {

using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

const char* hybrid_choice_text(const char* english) { return TextSpec{0, english, nullptr}.translated(); }

void hybrid_choice_row(SelectionWindow& editor, int value, const char* text) {
  editor.add_item(value, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

}  // namespace

// Lists the hybrids offered for slot_ and ends with a "None" row whose value is the number of
// choices. With three choices, None gets value 3, and choose_hybrid compares against the same size
// to recognise it.
void ConfigEditHybridScreen::fill_choice_rows() {
  SelectionWindow& editor = selection_window();
  const auto& field = data() ? data()->cff_selection().field() : veltrin::protobuf::FieldConfig::default_instance();
  HybridChoices built = hybrid_choices(field, veltrin::config::active_crop(config()), slot_);
  // Kept in the member because choose_hybrid later uses the picked value as an index into
  // choices_. Each choice.row therefore has to equal the position of its choice in this vector.
  choices_ = std::move(built.choices);
  for (const HybridChoice& choice : choices_) hybrid_choice_row(editor, choice.row, choice.hybrid.name().c_str());
  const int none = static_cast<int>(choices_.size());
  hybrid_choice_row(editor, none, hybrid_choice_text("None"));
  // A negative selected index means that none of the choices is the current one, so None is
  // highlighted.
  editor.select_row(built.selected >= 0 ? built.selected : none);
  const auto colors = veltrin::config::hybrid_slot_colors(config(), slot_);
  editor.set_title_colours(colors.background, colors.text);
}

// Uses the database entry number as the row's value, not the row's position. If entry 1 of 3 can't
// be read it is skipped, and the two rows shown carry values 0 and 2, which add_catalogue_hybrid
// can still look up directly.
void ConfigEditHybridScreen::fill_company_rows() {
  SelectionWindow& editor = selection_window();
  const auto hybrid = veltrin::config::hybrid_database_hybrid(chosen_catalogue_hybrid_);
  const uint32_t companies = hybrid ? hybrid->company_count : 0;
  for (uint32_t entry = 0; entry < companies; ++entry) {
    const auto company = veltrin::config::hybrid_database_hybrid_company(chosen_catalogue_hybrid_, entry);
    if (!company) continue;
    const std::string name(company->name);
    hybrid_choice_row(editor, static_cast<int>(entry), name.c_str());
  }
}

// Starts the search with an empty entry, or falls back to typing a name by hand when the search
// panel can't select the active crop by its Ryzel ID. In the fallback the open item is
// kNewNameEntry, so the result goes through apply_value and not through the search.
void ConfigEditHybridScreen::open_catalogue_search() {
  SelectionWindow& editor = selection_window();
  const int32_t crop_id = veltrin::config::active_crop(config()).ryzel().id();
  search_.reset();
  if (!HybridSearchPanel::select_crop(crop_id)) {
    if (opt::d_window != 0 || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "Hybrid: Skipping hybrid list because the crop Ryzel ID was not found (%d)\n",
                   get_current_time_us(), crop_id);
    }
    editor.open(kNewNameEntry, selection_mode::kKeyboard,
                hybrid_choice_text(hybrid_word() ? "New Seed Hybrid Name" : "New Seed Variety Name"), -1, -1);
    editor.set_edit_text(static_cast<int32_t>(kHybridNameCharacters), "");
    return;
  }
  // open_editor has already set up the window with kEditorRect; the search needs the panel's own
  // keyboard area, so init runs again before open.
  editor.init(window_id(), drawing_area(), HybridSearchPanel::kKeyboardArea);
  editor.open(kCatalogueSearch, selection_mode::kKeyboard, nullptr, -1, -1);
  editor.set_edit_text(static_cast<int32_t>(kHybridNameCharacters), "");
  // Run once on the empty entry so that the results and the Enter label belong to this search from
  // the first draw.
  run_search();
}

// Searches for the text now in the keyboard's entry. The Enter label and arrows depend on the
// results, so they are refreshed before the redraw; key_release calls this after a key, and
// choose_search_result before it tests a press.
void ConfigEditHybridScreen::run_search() {
  search_.run(selection_window().edit_text());
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Gives the tank to pass when a slot is emptied. It is 0 without a multi-hybrid drive and the slot
// number itself outside advanced mode, so slot 1 gives tank 1; in advanced mode tank and slot are
// independent and the tank has to be looked up.
unsigned ConfigEditHybridScreen::cleared_slot_tank() const {
  if (!multi_hybrid()) return 0;
  if (!advanced_mode()) return static_cast<unsigned>(slot_);
  // The slot's own hybrid's tank, as the list shows it (0 for none).
  return veltrin::config::active_seed_hybrid(config(), slot_).active_tank();
}

// Handles a pick in the choice list. The return value is the editor item to show next: item keeps
// the list open, 0 goes back to the main page. None empties the slot and leaves the screen, while
// a hybrid becomes the slot's selected one and is added to the crop first if it isn't matched
// there.
int ConfigEditHybridScreen::choose_hybrid(int value, int item, EditResult* result) {
  const veltrin::config::RyzelCrop crop = veltrin::config::active_crop(config()).ryzel();
  if (value == static_cast<int>(choices_.size())) {
    custom_rows_.fill(false);
    auto changed = std::make_shared<bool>(false);
    // A null name with ASSIGNED_ROWS_NONE is how the slot is emptied; custom_rows_ was cleared
    // above so that no row flags from an earlier edit go along.
    const auto verdict = veltrin::config::set_crop_active_seed_hybrid(
        hybrid_change_set(changed), crop, static_cast<unsigned>(slot_), cleared_slot_tank(), nullptr, "",
        SeedHybrid::ASSIGNED_ROWS_NONE, custom_rows_, changed.get(), false);
    if (!verdict.ok) {
      *result = {false, hybrid_choice_text(hybrid_word() ? "Error de-selecting seed hybrid."
                                                         : "Error de-selecting seed variety.")};
      return item;
    }
    show_previous_window(1);
    return item;
  }
  // The None value was dealt with above, so what is left has to be a valid index: with three
  // choices, 0 to 2 pass, and -1 or 4 leaves the list as it is.
  if (value < 0 || value >= static_cast<int>(choices_.size())) return item;
  // Copied because name points into it and must stay valid through both edits, even if choices_ is
  // refilled.
  const HybridChoice choice = choices_[static_cast<std::size_t>(value)];
  const char* name = choice.hybrid.name().c_str();
  // One change set: the selection sees the added hybrid only on it.
  const auto handle = setup_change_set();
  // A matched choice skips the add, so the selection below runs only because a default-constructed
  // result counts as ok.
  veltrin::config::ValidationResult verdict;
  if (!choice.matched) {
    verdict =
        veltrin::config::add_seed_hybrid(handle, crop, choice.hybrid.id(), name, choice.lot.c_str(),
                                         choice.hybrid.company().id(), choice.hybrid.company().name().c_str(), nullptr);
  }
  // The selection finds the hybrid by name and lot, so both calls must be given the same pair.
  if (verdict.ok)
    verdict = veltrin::config::set_crop_seed_selected_index(handle, crop, name, choice.lot.c_str(), slot_);
  if (!verdict.ok) {
    *result = {false,
               hybrid_choice_text(hybrid_word() ? "Error selecting seed hybrid." : "Error selecting seed variety.")};
    return item;
  }
  return 0;
}

// Turns a press on the search page into a hybrid by its coordinates. The search is run again first
// so that the position is looked up in results for the text now shown; a null event or a press
// outside the results changes nothing.
int ConfigEditHybridScreen::choose_search_result(const GdkEventButton* event, int item, EditResult* result) {
  run_search();
  if (event == nullptr) return item;
  const auto position = search_.result_at(event->x, event->y);
  if (!position) return item;
  // Remembered for the company list, since fill_company_rows and add_catalogue_hybrid read the
  // hybrid from here.
  chosen_catalogue_hybrid_ = *position;
  veltrin::config::select_catalogue_hybrid(*position);
  const auto hybrid = veltrin::config::hybrid_database_hybrid(*position);
  // With a single company there is nothing to choose, so entry 0 is added at once; any other count
  // leads to the company list.
  if (hybrid && hybrid->company_count == 1) return add_catalogue_hybrid(0, item, result);
  return kCompanyList;
}

// Adds the remembered catalogue hybrid under one of its companies. Both names are cut to the
// lengths the configuration edits use, by a UTF-8 prefix, so that a multi-byte character isn't
// split.
int ConfigEditHybridScreen::add_catalogue_hybrid(uint32_t company_entry, int item, EditResult* result) {
  const auto hybrid = veltrin::config::hybrid_database_hybrid(chosen_catalogue_hybrid_);
  const auto company = veltrin::config::hybrid_database_hybrid_company(chosen_catalogue_hybrid_, company_entry);
  if (!hybrid || !company) return item;
  const bool added = add_hybrid(hybrid->id, utf8_prefix(hybrid->name, kHybridNameCharacters), company->id,
                                utf8_prefix(company->name, kCompanyNameCharacters), result);
  return added ? 0 : item;
}

// Adds a hybrid with an empty lot number, for catalogue and typed names alike. Typed ones come
// with -1 for both ids, and that negative id is what later lets apply_choice offer a rename. On
// failure result holds the translated message and false is returned.
bool ConfigEditHybridScreen::add_hybrid(int32_t ryzel_id, const std::string& name, int32_t company_id,
                                        const std::string& company, EditResult* result) {
  // Starts false so that a failure for another reason gets the general message; a duplicate name
  // gets the advice to give the existing entry a lot number.
  bool duplicate = false;
  const auto verdict =
      veltrin::config::add_seed_hybrid(setup_change_set(), veltrin::config::active_crop(config()).ryzel(), ryzel_id,
                                       name.c_str(), "", company_id, company.c_str(), &duplicate);
  if (verdict.ok) return true;
  const char* english = nullptr;
  if (duplicate) {
    english = hybrid_word() ? "The specified seed hybrid name already exists. Please assign a lot number to the "
                              "existing seed hybrid before creating a new one with the same name."
                            : "The specified seed variety name already exists. Please assign a lot number to the "
                              "existing seed variety before creating a new one with the same name.";
  } else {
    english = hybrid_word() ? "Error saving new seed hybrid." : "Error saving new seed variety.";
  }
  *result = {false, hybrid_choice_text(english)};
  return false;
}

// Runs from the Enter button, outside apply_choice, so there is no caller to show the result or to
// switch the editor. It therefore posts the error itself, and on success closes the editor and
// refreshes the page.
void ConfigEditHybridScreen::add_custom_from_search() {
  if (!search_.offers_custom()) return;
  EditResult result;
  if (!add_hybrid(-1, StringUtils::trim(search_.entry()), -1, "", &result)) {
    post_popup(result.message.c_str(), -1);
    return;
  }
  close_editor();
  update(data(), 0);
}

}  // namespace Gui
