/*
 * Shows and edits a product's swath setup: control style, section count, offsets, coverage and a
 * paged table of the rows in each section. update calls read_state, which reduces the
 * configuration to state_ and shown_count_; show_values, refresh_table and the paging code then
 * work from these, so read_state has to run before them. The selection window's active item
 * decides what input means: item 0 is the page, and open_editor turns the other items into lists,
 * a keypad or a grid of ticks. apply_choice and apply_value store through the config setters and
 * leave state_ alone until the next update.
 */
#include "gui/liquid/swath/kdose_product_setup_swath_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/core/section_rows_text.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/swath_section_map.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using Swath192 = KDoseProductSetupSwathScreen;
using SwathProduct = veltrin::config::PlanterConfig_Fertility_Product;
using PlanterSwath = veltrin::config::PlanterConfig_SwathControl;

constexpr uint32_t kSwath192Mask = 0x400;
constexpr int kSwath192Background = 10;
constexpr int kSwath192PressStyle = 11;
constexpr int kSwath192FlatStyle = 12;
constexpr int kSwath192CellStyle = 10;
constexpr int kSwathCalibrationWindow = 198;
constexpr int kSwathCoverageWindow = 193;
constexpr int kSwath192ArrowColour = 8;
constexpr RgbColor kSwath192Black{0, 0, 0};
constexpr RgbColor kSwath192White{1, 1, 1};
constexpr RgbColor kSwath192Yellow{1, 1, 0};
constexpr RgbColor kSwath192MidGrey{0.5, 0.5, 0.5};
// The section counts of the count list, then "Other".
constexpr std::array<int, 11> kSwath192Counts = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 36};
// Row 11, directly after the eleven fixed counts in rows 0 to 10.
constexpr int kSwath192OtherRow = static_cast<int>(kSwath192Counts.size());

// The value is what item_value gives back for the row; the style list depends on it because its
// row numbers do not match the style values.
void swath192_row(SelectionWindow& editor, int value, const char* text) {
  editor.add_item(value, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

// Offsets are in percent of a row and the words are in rows. Only the three exact values have
// their own word, so 50 reads as custom.
const char* coverage_offset_word(int offset) {
  switch (offset) {
    case -100:
      return "-1";
    case 0:
      return "0";
    case 100:
      return "1";
    default:
      return TextSpec{0, "Custom", nullptr}.translated();
  }
}

// Each word brings its own separator, so it can be appended straight to the offset word: 100 and 1
// give "1 | Split". An unknown pattern adds nothing, not even the bar.
const char* coverage_pattern_word(int pattern) {
  switch (pattern) {
    case 0:
      return TextSpec{0, " | Under", nullptr}.translated();
    case 1:
      return TextSpec{0, " | Split", nullptr}.translated();
    case 2:
      return TextSpec{0, " | Over", nullptr}.translated();
    default:
      return "";
  }
}

// Entry i is the product's section of row i when below its section count, else -1.
veltrin::config::FertilityRowSections product_row_map(const SwathProduct& p) {
  veltrin::config::FertilityRowSections map{};
  map.fill(-1);
  // Stops at the shorter of the map and the stored list, leaving the remaining rows at -1. With a
  // section count of 4, stored sections 0, 1, 5 become 0, 1, -1, so a section number left from a
  // larger count is dropped.
  for (int i = 0; i < static_cast<int>(map.size()) && i < p.row_section_size(); ++i) {
    const int32_t s = p.row_section(i);
    if (s >= 0 && static_cast<uint32_t>(s) < p.section_count())
      map[static_cast<std::size_t>(i)] = static_cast<int8_t>(s);
  }
  return map;
}

std::string rows_text(std::span<const int32_t> sections, uint32_t num_rows, int s, int* count) {
  GString* text = g_string_new(nullptr);
  *count = format_section_rows(text, sections, num_rows, s);
  // The copy has to come before g_string_free, which with TRUE releases the characters as well.
  std::string out(text->str);
  g_string_free(text, TRUE);
  return out;
}

}  // namespace

KDoseProductSetupSwathScreen::KDoseProductSetupSwathScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirstClamped), text_box_rows_(kKDoseProductSwathBoxes) {
  set_setting_buttons(kKDoseProductSwathButtons.data(), buttons_.data(), kKDoseProductSwathButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kKDoseProductSwathBoxCount);
}

KDoseProductSetupSwathScreen::~KDoseProductSetupSwathScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Zero while the page is showing, otherwise the id of the open list, keypad or tick grid. Much of
// this class branches on it.
int KDoseProductSetupSwathScreen::item() const { return selection_window().active_item(); }

void KDoseProductSetupSwathScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kSwath192Mask, 0, 0, 0);
  // Closes the selection window and fills in the page, as item 0 has no editor.
  open_editor(0, -1);
}

// Works out the flags in a fresh local and then replaces state_ whole, so no flag survives from an
// earlier product. Each flag depends on s.exists, directly or through hd and editable, so a
// missing product leaves them all false.
void KDoseProductSetupSwathScreen::read_state() {
  const SwathProduct& p = product();
  SwathState s;
  s.exists = product_exists();
  const auto style = p.swath_control_style();
  s.hd = s.exists && p.control_style() == SwathProduct::CONTROL_STYLE_KDOSE_HD;
  s.meridox = s.exists && p.control_style() == SwathProduct::CONTROL_STYLE_MERIDOX;
  // Editing needs the HD control style and a swath style other than disabled. custom builds on
  // this, so a Meridox product with the custom style still has custom false; tied and dual_ends do
  // not depend on it.
  s.editable = s.hd && style != SwathProduct::SWATH_CONTROL_STYLE_DISABLED;
  s.custom = s.editable && style == SwathProduct::SWATH_CONTROL_STYLE_CUSTOM;
  s.tied = s.exists && style == SwathProduct::SWATH_CONTROL_STYLE_TIED_TO_SEEDING;
  s.dual_ends = s.exists && style == SwathProduct::SWATH_CONTROL_STYLE_DUAL_ENDS;
  state_ = s;
  if (s.tied) {
    // A tied product has its sections from the planter's own swath control, so the planter's count
    // is used and the product's is ignored.
    shown_count_ = static_cast<int>(config().swath_control().section_count());
  } else if (s.editable) {
    // With dual ends the first and last table lines stand for two sections each, so eight stored
    // sections take six lines. section_rows relies on the same layout.
    shown_count_ = static_cast<int>(p.section_count()) - (s.dual_ends ? 2 : 0);
  } else {
    shown_count_ = 0;
  }
  // Taking two from a stored count of 0 or 1 gives a negative number, which becomes 0 here; the
  // upper bound is the length of the row list.
  shown_count_ = std::clamp(shown_count_, 0, static_cast<int>(veltrin::config::kRowListSize));
}

// Fills the value boxes on the upper buttons from state_. The colours tell what can be changed:
// the style box is grey when editable and yellow when not, the count box is grey only under the
// custom style.
void KDoseProductSetupSwathScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const SwathProduct& p = product();
  TextBox& style_value = button(0).value_box();
  style_value.set_text(
      widget,
      TextArg(state_.exists
                  ? veltrin::config::kProductSwathControlStyleScreenNames.name(p.swath_control_style()).translated()
                  : ""));
  style_value.set_colors(state_.editable ? kBoxGrey : kSwath192Yellow, kSwath192Black);
  TextBox& count_value = button(kCountButton).value_box();
  // Shows table lines, not the stored count: a dual ends product with eight sections reads 6.
  count_value.set_text(widget, TextArg(format_with_number(TextArg("%d"), shown_count_).c_str()));
  count_value.set_colors(state_.custom ? kBoxGrey : kSwath192MidGrey, kSwath192Black);
  if (state_.editable) {
    count_value.set_valid();
  } else {
    count_value.set_invalid();
  }
  const char* unit = TextSpec{0, metric() ? "cm" : "in", nullptr}.translated();
  char offsets[96];
  if (state_.exists) {
    // Both offsets are rounded to whole units for display, so 2.6 prints as 3; the stored values
    // are not touched.
    std::snprintf(offsets, sizeof offsets, "%.0f %s, %.0f %s",
                  shown(p.swath_start_application_offset(), kKDoseCentimetresPerInch), unit,
                  shown(p.swath_stop_application_offset(), kKDoseCentimetresPerInch), unit);
  } else {
    std::snprintf(offsets, sizeof offsets, "-- %s, -- %s", unit, unit);
  }
  button(kOffsetsButton).value_box().set_text(widget, TextArg(offsets));
  TextBox& coverage = button(kCoverageButton).value_box();
  std::string coverage_text = coverage_offset_word(p.coverage_offset());
  coverage_text += coverage_pattern_word(p.coverage_pattern());
  coverage.set_text(widget, TextArg(coverage_text.c_str()));
  if (state_.editable && p.section_count() != 0) {
    coverage.set_valid();
  } else {
    coverage.set_invalid();
  }
  // The three column headings need something to head: a tied product, or one with sections of its
  // own. They are hidden too while an editor is open.
  const bool header = state_.tied || (state_.exists && p.section_count() != 0);
  for (int i = 0; i < 3; ++i) text_box(i).set_hidden(!header || item() != 0);
}

// Gives the row text for table line s and puts the number of rows in count. Tied products read the
// planter's row list, others their own; dual ends reads no list and works from the line number
// alone.
std::string KDoseProductSetupSwathScreen::section_rows(int s, int* count) const {
  const uint32_t num_rows = config().planter().num_rows();
  if (state_.tied) {
    const auto& sections = config().swath_control().row_swath_section();
    return rows_text({sections.data(), static_cast<std::size_t>(sections.size())}, num_rows, s, count);
  }
  if (state_.dual_ends) {
    *count = s == 0 || s == shown_count_ - 1 ? 2 : 1;
    // With six lines the texts are "1-2", "3", "4", "5", "6" and "7-8": the middle lines are
    // shifted by two because the first line already covers 1 and 2.
    if (s == 0) return "1-2";
    if (s == shown_count_ - 1) return format_with_numbers(TextArg("%d-%d"), s + 2, s + 3);
    return format_with_number(TextArg("%d"), s + 2);
  }
  const auto& sections = product().row_section();
  return rows_text({sections.data(), static_cast<std::size_t>(sections.size())}, num_rows, s, count);
}

// Lays out one page of the table starting at first_section_. It relies on state_, shown_count_ and
// item(), so it has to be called again after any of them or the page changes.
void KDoseProductSetupSwathScreen::refresh_table() {
  GtkWidget* widget = drawing_area();
  const char* heading = state_.hd        ? "kDose HD\nSection Number"
                        : state_.meridox ? "Meridox\nSection Number"
                                         : "Section Number";
  text_box(0).set_text(widget, TextSpec{0, heading, nullptr});
  const bool planter_off = config().swath_control().control_style() == PlanterSwath::CONTROL_DISABLED;
  const bool page = item() == 0;
  for (int r = 0; r < kTableRows; ++r) {
    const int s = first_section_ + r;
    TextBox& name = text_box(3 + 2 * r);
    TextBox& count_box = text_box(4 + 2 * r);
    if (s >= shown_count_ || (state_.tied && planter_off) || !page) {
      // Lines past the last section, a tied table while the planter's swath control is disabled,
      // and the whole table behind an open editor are hidden. Skipping the rest also keeps
      // section_rows from being asked for a section that is not there.
      name.set_hidden(true);
      count_box.set_hidden(true);
      for (int k = 0; k < 3; ++k) button(kFirstTableButton + 3 * r + k).set_style(widget, kHiddenButtonStyle, 0);
      continue;
    }
    // Only custom sections can be changed, so the less and more buttons vanish under other styles.
    // The rows button stays in a flat style because it carries the row text.
    less_button(r).set_style(widget, state_.custom ? kSwath192PressStyle : kHiddenButtonStyle, 0);
    more_button(r).set_style(widget, state_.custom ? kSwath192PressStyle : kHiddenButtonStyle, 0);
    rows_button(r).set_style(widget, state_.custom ? kSwath192PressStyle : kSwath192FlatStyle, 0);
    count_box.set_style_colors(state_.custom ? 1 : 0, state_.custom ? kBoxGrey : kSwath192Black,
                               state_.custom ? kSwath192Black : kSwath192White);
    name.set_hidden(false);
    count_box.set_hidden(false);
    name.set_text(widget, TextArg(format_with_number(TextArg("%d"), s + 1).c_str()));
    int count = 0;
    const std::string rows = section_rows(s, &count);
    rows_button(r).label_box().set_text(widget, TextArg(rows.c_str()));
    count_box.set_text(widget, TextArg(format_with_number(TextArg("%d"), count).c_str()));
  }
  // The buttons above the table depend only on whether the page is showing, not on the product's
  // style.
  for (int b = 0; b < kFirstTableButton; ++b)
    button(b).set_style(widget, page ? kSwath192CellStyle : kHiddenButtonStyle, 0);
}

// Tells whether a page follows the current one; both the down arrow's look and browse_down go by
// it, so they cannot disagree.
bool KDoseProductSetupSwathScreen::more_sections() const {
  if (state_.tied) {
    const PlanterSwath& swath = config().swath_control();
    // A tied table pages only for these combinations of planter control style and clutch type; for
    // any other it stays on its first page.
    const bool paged = (swath.control_style() == PlanterSwath::CONTROL_ROW_CLUTCHES &&
                        swath.clutch_type() == PlanterSwath::CLUTCH_TYPE_ELECTRIC_CUSTOM) ||
                       (swath.control_style() == PlanterSwath::CONTROL_KROTOR &&
                        (swath.clutch_type() == PlanterSwath::CLUTCH_TYPE_KROTOR_SINGLE ||
                         swath.clutch_type() == PlanterSwath::CLUTCH_TYPE_KROTOR_DUAL_ENDS ||
                         swath.clutch_type() == PlanterSwath::CLUTCH_TYPE_KROTOR_CUSTOM));
    // First section of the following page. Either the planter's row count or its section count
    // reaching past it is enough to page on.
    const auto next = static_cast<uint32_t>(first_section_ + kTableRows);
    return paged && (next < config().planter().num_rows() || next < swath.section_count());
  }
  if (!state_.exists) return false;
  // The same two-line reduction for dual ends as in read_state, so paging stops at the last line
  // of the table.
  const int count = static_cast<int>(product().section_count()) - (state_.dual_ends ? 2 : 0);
  return first_section_ + kTableRows < count;
}

void KDoseProductSetupSwathScreen::update(GuiData data, int first) {
  refresh(data);
  read_state();
  set_title(TextArg(kdose_product_title(config(), product_index(), " Swath Setup (").c_str()));
  // If the section count has shrunk below the current page, that page would have only hidden
  // lines, so the table starts again at the first section. This has to come before refresh_table.
  if (state_.exists && first_section_ >= shown_count_) first_section_ = 0;
  show_values();
  refresh_table();
  update_enter_label();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseProductSetupSwathScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSwath192Background, 0);
  draw_frame(cr);
  // An open editor takes the place of the page, so the buttons and boxes are not drawn under it.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void KDoseProductSetupSwathScreen::update_enter_label() {
  // Runs first because the arrow settings below replace what it chose. They apply only to the
  // style list and the page; the other editors keep the result of update_nav_buttons.
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  if (item() == kStyleList) {
    set_up_button(TextArg(), 1, 0);
    set_down_button(TextArg(), 1, 0);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
  } else if (item() == 0) {
    // The arrow gets its own colour only when there is a page in that direction, otherwise style
    // 1.
    set_up_button(TextArg(), first_section_ > 0 ? kSwath192ArrowColour : 1, 0);
    set_down_button(TextArg(), more_sections() ? kSwath192ArrowColour : 1, 0);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
  }
}

void KDoseProductSetupSwathScreen::open_style_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kStyleList, selection_mode::kGrid, TextSpec{0, "Swath Control Style", nullptr}.translated(), -1, -1);
  const auto current = product().swath_control_style();
  for (int v = SwathProduct::SWATH_CONTROL_STYLE_TIED_TO_SEEDING; v <= SwathProduct::SWATH_CONTROL_STYLE_DISABLED;
       ++v) {
    // The custom style is listed only when the product already has it; otherwise browse_down can
    // add it. Leaving it out shifts the rows after it, which is why the style travels as the item
    // value and the highlight uses the row just added instead of v.
    if (v == SwathProduct::SWATH_CONTROL_STYLE_CUSTOM && current != v) continue;
    swath192_row(editor, v, veltrin::config::kProductSwathControlStyleButtonNames.name(v).translated());
    if (v == current) editor.select_row(editor.row_count() - 1);
  }
}

void KDoseProductSetupSwathScreen::open_count_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kCountList, selection_mode::kGrid, TextSpec{0, "Number of kDose Modules", nullptr}.translated(), -1, -1);
  // "Other" stays highlighted unless a fixed count matches. A stored count of 8 selects row 5,
  // while 5 is not in the list and leaves "Other".
  int selected = kSwath192OtherRow;
  for (int r = 0; r < kSwath192OtherRow; ++r) {
    const int count = kSwath192Counts[static_cast<std::size_t>(r)];
    swath192_row(editor, count, format_with_number(TextArg("%d"), count).c_str());
    if (static_cast<uint32_t>(count) == product().section_count()) selected = r;
  }
  // Has to come last: apply_choice uses the row number as an index into kSwath192Counts, so a row
  // added before the counts would shift them all.
  swath192_row(editor, 0, TextSpec{0, "Other", nullptr}.translated());
  editor.select_row(selected);
}

void KDoseProductSetupSwathScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  if (opened == kStyleList) {
    open_style_list();
  } else if (opened == kCountList) {
    open_count_list();
  } else if (opened == kCountEntry) {
    editor.open(kCountEntry, selection_mode::kNumberPad, TextSpec{0, "Number of kDose Modules", nullptr}.translated(),
                -1, -1);
    editor.set_edit_text(-1, "");
  } else if (opened == kRowsChecks) {
    editor.open(kRowsChecks, selection_mode::kGridTinyMultiple, TextSpec{0, "Section Rows", nullptr}.translated(), -1,
                -1);
    // Capped at the row list size, which is also the size of the tick array that apply_value reads
    // back.
    const int rows = static_cast<int>(std::min<uint32_t>(config().planter().num_rows(), veltrin::config::kRowListSize));
    const SwathProduct& p = product();
    editor.clear_checks();
    for (int r = 0; r < rows; ++r) {
      swath192_row(editor, r, format_with_number(TextArg("%d"), r + 1).c_str());
      // A row beyond the stored list belongs to no section and starts unticked. selected_section_
      // must be set before this grid opens; apply_choice does so when a rows button is pressed.
      editor.set_check_mark(r, r < p.row_section_size() && p.row_section(r) == selected_section_ ? 1 : 0);
    }
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  // Comes after the editor has opened or closed, because what is hidden on the page depends on
  // item().
  show_values();
  refresh_table();
  update_enter_label();
}

// Moves one row into or out of section s. The change is made on a local map, and if no row can be
// moved the result carries a message and nothing is stored.
void KDoseProductSetupSwathScreen::move_row(int s, bool add, EditResult* result) {
  veltrin::config::FertilityRowSections map = product_row_map(product());
  const uint32_t num_rows = config().planter().num_rows();
  const auto section = static_cast<int8_t>(s);
  const bool moved = add ? add_row_to_section(map, num_rows, section) : remove_row_from_section(map, num_rows, section);
  if (!moved) {
    result->ok = false;
    result->message = TextSpec{0, add ? kSwathNoRowToAdd : kSwathNoRowToRemove, nullptr}.translated();
    return;
  }
  // Stores the whole row map at once, not just the moved row.
  const veltrin::config::ValidationResult verdict = veltrin::config::set_fertility_product_row_sections(
      kdose_change_set(), static_cast<unsigned>(product_index()), map);
  kdose_edit_outcome(verdict, 0, result);
}

int KDoseProductSetupSwathScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char* row_text,
                                               int button_index, EditResult* result) {
  const auto index = static_cast<unsigned>(product_index());
  if (shown_item == kStyleList) {
    if (row < 0) return shown_item;
    const int value = selection_window().item_value(row);
    // The range is checked before the cast, so a value outside the style enum never reaches the
    // setter.
    if (value < 0 || value > SwathProduct::SWATH_CONTROL_STYLE_DISABLED) return shown_item;
    return kdose_edit_outcome(veltrin::config::set_fertility_product_swath_control_style(
                                  kdose_change_set(), index, static_cast<SwathProduct::SwathControlStyle>(value)),
                              shown_item, result);
  }
  if (shown_item == kCountList) {
    if (row < 0) return shown_item;
    // Recognised by its text, translated the same way as when the list was built. The returned
    // item leads to the keypad, and nothing is stored until a number is entered.
    if (row_text != nullptr && std::string(row_text) == TextSpec{0, "Other", nullptr}.translated()) return kCountEntry;
    // Keeps the row within kSwath192Counts, which is indexed by it just below.
    if (row >= kSwath192OtherRow) return shown_item;
    return kdose_edit_outcome(
        veltrin::config::set_fertility_product_section_count(
            kdose_change_set(), index, static_cast<unsigned>(kSwath192Counts[static_cast<std::size_t>(row)])),
        shown_item, result);
  }
  if (shown_item != 0) return shown_item;
  if (button_index == kCountButton) {
    // The count list opens only for the custom style; under the others the press is answered with
    // the message below.
    if (state_.custom) return kCountList;
    result->ok = false;
    result->message =
        TextSpec{0, "The section count cannot be changed unless custom swath control style is selected.", nullptr}
            .translated();
  } else if (button_index == kOffsetsButton) {
    // Mind the argument order: this window takes the product index as the second argument, the
    // coverage window as the last.
    show_window(kSwathCalibrationWindow, product_index(), -1, 1, -1);
  } else if (button_index == kCoverageButton) {
    show_window(kSwathCoverageWindow, -1, -1, 1, product_index());
  } else if (button_index >= kFirstTableButton && state_.custom) {
    const int r = (button_index - kFirstTableButton) / 3;
    const int kind = (button_index - kFirstTableButton) % 3;
    if (kind == 2) {
      // Remembered here because the returned item says only which editor to open, not for which
      // section.
      selected_section_ = first_section_ + r;
      return kRowsChecks;
    }
    move_row(first_section_ + r, kind == 1, result);
  }
  return shown_item;
}

int KDoseProductSetupSwathScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  const auto index = static_cast<unsigned>(product_index());
  if (shown_item == kCountEntry) {
    bool ok = false;
    const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
    const auto& limits = veltrin::config::PlanterConfig_Fertility_CTProduct_section_count_limits();
    // The bounds are tested before the cast to unsigned, since converting a double outside that
    // type's range is undefined.
    if (!ok || typed < 0 || typed > 1e6) {
      result->ok = false;
      // Text that is no number gets its own message; a number out of bounds gets the limits'
      // message for one million.
      result->message = ok ? limits.validate(static_cast<uint32_t>(1e6)).message : limits.not_a_number_text();
      return shown_item;
    }
    // The cast drops any fraction, so 4.7 goes to the setter as 4.
    return kdose_edit_outcome(
        veltrin::config::set_fertility_product_section_count(kdose_change_set(), index, static_cast<unsigned>(typed)),
        shown_item, result);
  }
  if (shown_item == kRowsChecks) {
    // Starts from the stored map so that the rows of other sections are carried along, then
    // applies the ticks for selected_section_ alone. The tick array starts all false, which covers
    // rows the grid did not list.
    veltrin::config::FertilityRowSections map = product_row_map(product());
    std::array<bool, veltrin::config::kRowListSize> ticks{};
    selection_window().get_checks(ticks.data());
    apply_section_ticks(map, config().planter().num_rows(), static_cast<int8_t>(selected_section_), ticks);
    return kdose_edit_outcome(veltrin::config::set_fertility_product_row_sections(kdose_change_set(), index, map),
                              shown_item, result);
  }
  return 0;
}

void KDoseProductSetupSwathScreen::browse_enter() {
  // Leaves the window only from the page; with an editor open it does nothing.
  if (item() == 0) show_previous_window(1);
}

void KDoseProductSetupSwathScreen::browse_up() {
  if (item() != 0 && item() != kStyleList) return;
  // Moves by a whole page and stops at section 0, so first_section_ stays a multiple of
  // kTableRows.
  if (item() == 0 && first_section_ - kTableRows >= 0) {
    first_section_ -= kTableRows;
    refresh_table();
    update_enter_label();
  }
}

void KDoseProductSetupSwathScreen::browse_down() {
  if (item() == kStyleList) {
    // Adds the custom style to the open list once the down button has been released the set number
    // of times, unless the product already has that style and the list shows it. Testing for
    // equality keeps further releases from adding a second row.
    if (product().swath_control_style() != SwathProduct::SWATH_CONTROL_STYLE_CUSTOM &&
        down_release_count() == kServiceChainDownReleases) {
      swath192_row(selection_window(), SwathProduct::SWATH_CONTROL_STYLE_CUSTOM,
                   veltrin::config::kProductSwathControlStyleButtonNames.name(SwathProduct::SWATH_CONTROL_STYLE_CUSTOM)
                       .translated());
      selection_window().redraw();
    }
    return;
  }
  if (item() == 0 && more_sections()) {
    first_section_ += kTableRows;
    refresh_table();
    update_enter_label();
  }
}

void KDoseProductSetupSwathScreen::back() {
  // The keypad was reached from the count list, so back goes one step to that list instead of
  // closing the editor.
  if (item() == kCountEntry) {
    select_item(kCountList, -1, 0);
    return;
  }
  if (item() == 0) {
    show_previous_window(1);
    return;
  }
  // Tested in this order for the remaining editors: the wizard may take over, or the window may
  // return to the previous one after an edit; otherwise the editor closes and the page is drawn
  // again.
  if (kdose_wizard_moved_on(*this)) return;
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

int KDoseProductSetupSwathScreen::scroll(int, int) { return 0; }

}  // namespace Gui
