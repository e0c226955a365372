// The field setup screen's kDose HD and kRotor Insecticide prescriptions
// (an attribute per qualifying fertility product and per insecticide
// section, the file the same as the seeding prescription) and its boundary
// file with the boundary attribute.
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_boundary_setters.h"
#include "config/cff/field_setters/cff_product_prescription_setters.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "util/config_text_check.h"

namespace Gui {

namespace {

using Fertility = veltrin::config::PlanterConfig_Fertility;
using FertilityProduct = veltrin::config::PlanterConfig_Fertility_Product;

// Runs the pick sequences for the boundary, kDose HD and insecticide files and their attributes. A
// press handler opens a file or attribute list, accept_product_value takes the chosen row and
// returns the item to show next, and back_from_products steps the other way. Between steps the
// choices sit in selected_file_, product_attributes_ and section_attributes_, with
// current_product_ or current_section_ naming the slot being edited. A prescription with
// attributes is submitted to the field store only after the last product or section, so leaving
// earlier submits nothing. On the main view the stored values are copied back and shown in the
// panels.
constexpr char kProductNoneRow[] = "** None **";
// Label and value boxes alternate from this index: section 2 has its name in box 1 + 2*2 = 5 and
// its attribute in box 6. The ranges in apply_visibility must agree with this layout.
constexpr int kFirstInsecticideLabelBox = 1;
// Same pairing as the insecticide boxes: product 1 uses box 12 for the name and box 13 for the
// attribute.
constexpr int kFirstKDoseLabelBox = 10;

bool kdose_style(FertilityProduct::ControlStyle style) {
  return style == FertilityProduct::CONTROL_STYLE_KDOSE_HD || style == FertilityProduct::CONTROL_STYLE_KDOSE;
}

// The text with the value in place of its first "%s" or "%d".
std::string filled_title(const char* format, const std::string& value) {
  // The translation happens before the search, so a translated title may place its marker
  // anywhere. The value goes in by plain replacement, so a percent sign inside a product name is
  // not read as a format. A title without a marker comes back unchanged.
  std::string title = TextSpec{0, format, nullptr}.translated();
  std::size_t at = title.find("%s");
  if (at == std::string::npos) at = title.find("%d");
  if (at != std::string::npos) title.replace(at, 2, value);
  return title;
}

std::string after_last_slash(const std::string& reference) {
  // "a/b/north.shp" gives "north.shp", a reference without a slash is returned whole, and one
  // ending in a slash gives an empty string.
  const std::size_t slash = reference.rfind('/');
  return slash == std::string::npos ? reference : reference.substr(slash + 1);
}

void post_cleared_insecticide() {
  post_field_notice(TextSpec{0,
                             "Since the system currently only supports one unique prescription name, the kRotor "
                             "Insecticide prescription has been cleared.",
                             nullptr}
                        .translated());
}

}  // namespace

// One kDose product is enough even when the system setting is something else. The reverse also
// holds: the system setting alone makes this true with no qualifying product, which is why
// press_kdose still has to check product_from.
bool ConfigFieldScreen::kdose_applies() const {
  if (!data()) return false;
  const Fertility& fertility = data()->config().config.config().fertility();
  if (fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE_HD ||
      fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE)
    return true;
  for (const FertilityProduct& product : fertility.product()) {
    if (kdose_style(product.control_style())) return true;
  }
  return false;
}

// Without data this is false, so the insecticide button and panel stay hidden.
bool ConfigFieldScreen::insecticide_configured() const {
  return data() && data()->config().config.config().insecticide().insecticide_system() !=
                       veltrin::config::PlanterConfig_Insecticide::NONE;
}

// Checks the index against both the screen's limit and the configured list before reading the
// product, so callers may pass an index outside either range, negative ones included.
bool ConfigFieldScreen::product_qualifies(int product) const {
  if (!data() || product < 0 || product >= kKDoseProducts) return false;
  const Fertility& fertility = data()->config().config.config().fertility();
  return product < fertility.product_size() && kdose_style(fertility.product(product).control_style());
}

// Zero without data, which makes the range checks built on this count reject every section.
int ConfigFieldScreen::insecticide_section_count() const {
  return data() ? data()->config().config.config().insecticide().section_size() : 0;
}

// An empty result means either a section out of range or a product without a name; callers that
// need to tell them apart must check insecticide_section_count.
std::string ConfigFieldScreen::section_product_name(int section) const {
  if (!data() || section < 0 || section >= insecticide_section_count()) return std::string();
  return data()->config().config.config().insecticide().section(section).product().name();
}

// Searches from the given product, itself included, in the direction of step (1 or -1). With
// products 0 and 2 qualifying, (1, 1) gives 2 and (1, -1) gives 0. A start outside the range gives
// -1 at once, so callers can pass current_product_ plus or minus one unchecked.
int ConfigFieldScreen::product_from(int product, int step) const {
  for (int p = product; p >= 0 && p < kKDoseProducts; p += step) {
    if (product_qualifies(p)) return p;
  }
  return -1;
}

// Overwrites the editing copies with the stored attributes, so it must not run in the middle of a
// pick sequence. Slots past the end of the stored list become empty, which drops values left from
// another field. The writes are by index and do not grow the vectors, which must already have
// their full size.
void ConfigFieldScreen::reload_product_attributes() {
  const veltrin::protobuf::FieldConfig& field = selection().field();
  for (int p = 0; p < kKDoseProducts; ++p)
    product_attributes_[static_cast<std::size_t>(p)] =
        p < field.kdose_prescription_attribute_size() ? field.kdose_prescription_attribute(p) : std::string();
  for (int s = 0; s < kInsecticideSections; ++s)
    section_attributes_[static_cast<std::size_t>(s)] = s < field.insecticide_prescription_attribute_size()
                                                           ? field.insecticide_prescription_attribute(s)
                                                           : std::string();
}

void ConfigFieldScreen::fill_product_panels() {
  GtkWidget* widget = drawing_area();
  const veltrin::protobuf::FieldConfig& field = selection().field();
  // The sidedress boundary is a separate stored value, so the name shown depends on the mode the
  // screen is in.
  button(kBoundaryButton)
      .value_box()
      .set_text(
          widget,
          TextArg(after_last_slash(sidedress() ? field.sidedress_boundary_name() : field.boundary_name()).c_str()));
  button(kInsecticideButton)
      .value_box()
      .set_text(widget, TextArg(file_basename(field.insecticide_prescription_name().c_str()).c_str()));
  // Boxes of sections that are not configured are written too, with empty text, so that names from
  // an earlier configuration do not linger.
  for (int s = 0; s < kInsecticideSections; ++s) {
    const bool configured = s < insecticide_section_count();
    const std::string name = configured ? section_product_name(s) : std::string();
    const std::string value = configured && s < field.insecticide_prescription_attribute_size()
                                  ? field.insecticide_prescription_attribute(s)
                                  : std::string();
    text_box(kFirstInsecticideLabelBox + 2 * s).set_text(widget, TextArg(name.c_str()));
    text_box(kFirstInsecticideLabelBox + 2 * s + 1).set_text(widget, TextArg(value.c_str()));
  }
  button(kKDoseButton).value_box().set_text(widget, TextArg(after_last_slash(field.kdose_prescription_name()).c_str()));
  for (int p = 0; p < kInsecticideSections; ++p) {
    std::string name;
    std::string value;
    // Rows keep the product's own index, so a product that does not qualify leaves a blank row
    // rather than moving later ones up. The limit is tested first because this loop is bounded by
    // the section count, not by the product count.
    if (p < kKDoseProducts && product_qualifies(p)) {
      name = data()->config().config.config().fertility().product(p).blend_name();
      // An attribute is shown only beside a blend name; a product without one gets two blank boxes
      // even if an attribute is stored.
      if (!name.empty() && p < field.kdose_prescription_attribute_size()) value = field.kdose_prescription_attribute(p);
    }
    text_box(kFirstKDoseLabelBox + 2 * p).set_text(widget, TextArg(name.c_str()));
    text_box(kFirstKDoseLabelBox + 2 * p + 1).set_text(widget, TextArg(value.c_str()));
  }
}

void ConfigFieldScreen::press_boundary() {
  // Recording blocks the change only when it can concern this field: the boundary of a field that
  // is not active can still be edited.
  if (boundary_recording_ && field_is_active()) {
    post_field_notice(
        TextSpec{0, "The boundary cannot be changed while a boundary is being recorded.", nullptr}.translated());
    return;
  }
  if (current_item() != kBoundaryFiles) select_item(kBoundaryFiles, -1, 1);
}

// The button (panel false) starts with the file list, while the panel goes straight to the
// attributes of the file already stored. The panel route therefore needs a stored file and a
// qualifying product, and stops with a notice if either is lacking.
void ConfigFieldScreen::press_kdose(bool panel) {
  if (!panel) {
    post_field_notice(TextSpec{0,
                               "Note:  The system currently only supports kDose HD variable rate control if the kDose "
                               "HD prescription is the same as the seeding prescription.",
                               nullptr}
                          .translated());
    select_item(kKDoseFiles, -1, 1);
    return;
  }
  // The attribute list works on selected_file_, so it is set to the stored file before the list
  // opens; the list then finds the two names equal and can look up the current attribute.
  selected_file_ = selection().field().kdose_prescription_name();
  if (selected_file_.empty()) {
    post_field_notice(
        TextSpec{0, "A prescription must be loaded before attributes can be assigned.", nullptr}.translated());
    return;
  }
  const int first = product_from(0, 1);
  if (first < 0) {
    post_field_notice(TextSpec{0, "No products are configured.", nullptr}.translated());
    return;
  }
  // Zero records that the attribute list was not reached through a file list; accept_product_value
  // stores the file list's item here instead.
  list_origin_ = 0;
  select_item(kKDoseAttribute, first, 1);
}

// Follows the same two routes as press_kdose, but the attribute sequence starts at section 0
// without a search for a configured one.
void ConfigFieldScreen::press_insecticide(bool panel) {
  if (!panel) {
    post_field_notice(TextSpec{0,
                               "Note:  The system currently only supports kRotor Insecticide variable rate control if "
                               "the kRotor Insecticide prescription is the same as the seeding prescription.",
                               nullptr}
                          .translated());
    select_item(kInsecticideFiles, -1, 1);
    return;
  }
  selected_file_ = selection().field().insecticide_prescription_name();
  if (selected_file_.empty()) {
    post_field_notice(
        TextSpec{0, "A prescription must be loaded before attributes can be assigned.", nullptr}.translated());
    return;
  }
  list_origin_ = 0;
  // Pressing the panel again during the sequence leaves the current section alone instead of
  // restarting at section 0.
  if (current_item() != kInsecticideAttribute) select_item(kInsecticideAttribute, 0, 1);
}

// Opens the attribute list of selected_file_ for the boundary, a product or a section; sub is the
// product or section index and is unused for the boundary. An index that does not qualify closes
// the editor and returns to the main view. A file that yields no attributes is handled after the
// list is opened, differently for boundaries and prescriptions.
void ConfigFieldScreen::open_product_attribute_list(int item, int sub) {
  SelectionWindow& editor = selection_window();
  const veltrin::protobuf::FieldConfig& field = selection().field();
  std::string title;
  std::string current;
  if (item == kBoundaryAttribute) {
    title = TextSpec{0, "Select Boundary Attribute", nullptr}.translated();
    const bool side = sidedress();
    // The stored attribute counts as current only if it belongs to the file being picked from;
    // after a change of file the old name would have no relation to the new list.
    if ((side ? field.sidedress_boundary_name() : field.boundary_name()) == selected_file_)
      current = side ? field.sidedress_boundary_attribute() : field.boundary_attribute();
  } else if (item == kKDoseAttribute) {
    if (!product_qualifies(sub)) {
      editor.open(kMainView, selection_mode::kClosed, nullptr, -1, -1);
      return;
    }
    // Remembered for accept_product_value, which stores the answer in this slot and searches
    // onward from it.
    current_product_ = sub;
    const std::string& blend = data()->config().config.config().fertility().product(sub).blend_name();
    // Products are numbered from one on screen: index 0 without a blend name is titled as product
    // 1.
    title = blend.empty() ? filled_title("Select Product %d Prescription Attribute", std::to_string(sub + 1))
                          : filled_title("Select %s Prescription Attribute", blend);
    if (field.kdose_prescription_name() == selected_file_ && sub < field.kdose_prescription_attribute_size())
      current = field.kdose_prescription_attribute(sub);
  } else {
    if (sub < 0 || sub >= kInsecticideSections || sub >= insecticide_section_count()) {
      editor.open(kMainView, selection_mode::kClosed, nullptr, -1, -1);
      return;
    }
    current_section_ = sub;
    const std::string name = section_product_name(sub);
    title = name.empty() ? filled_title("Select Section %d Prescription Attribute", std::to_string(sub + 1))
                         : filled_title("Select %s Prescription Attribute", name);
    if (field.insecticide_prescription_name() == selected_file_ &&
        sub < field.insecticide_prescription_attribute_size())
      current = field.insecticide_prescription_attribute(sub);
  }
  editor.open(item, selection_mode::kList, title.c_str(), -1, -1);
  if (add_attribute_rows(current) > 0) return;
  if (item == kBoundaryAttribute) {
    // A boundary without attributes is stored at once with "None".
    const std::string uuid = field_uuid();
    const std::string file = selected_file_;
    const std::string none = TextSpec{0, "None", nullptr}.translated();
    const bool side = sidedress();
    submit_field_store_operation([uuid, file, none, side](std::string* error) {
      return side ? FieldConfig::set_field_sidedress_boundary(uuid, file, none, error)
                  : FieldConfig::set_field_boundary(uuid, file, none, error);
    });
    editor.open(kMainView, selection_mode::kClosed, nullptr, -1, -1);
    reload_motor_attributes();
    reload_product_attributes();
    return;
  }
  post_field_notice(TextSpec{0,
                             "Error, no attributes to map. At least one attribute is required for prescription files. "
                             "Please ensure that a boundary file is not assigned as a prescription file.",
                             nullptr}
                        .translated());
  // Goes back to the list the file came from, so that another file can be picked.
  open_file_list(item == kKDoseAttribute ? kKDoseFiles : kInsecticideFiles, 1);
}

// The operation and its completion share the cleared flag through a shared_ptr, which keeps it
// alive until both are gone. The file and attributes are captured as copies, so later changes to
// the screen's members do not alter what is stored.
void ConfigFieldScreen::save_kdose() {
  const std::string uuid = field_uuid();
  const std::string file = selected_file_;
  const std::vector<std::string> attributes = product_attributes_;
  auto cleared = std::make_shared<bool>(false);
  submit_field_store_operation(
      [uuid, file, attributes, cleared](std::string* error) {
        return FieldConfig::set_field_kdose_prescription(uuid, file, attributes, error, cleared.get());
      },
      [cleared](int32_t result) {
        // The notice needs both a result of 1 and the flag, so a failed save does not announce a
        // cleared prescription.
        if (result == 1 && *cleared) post_cleared_insecticide();
      });
}

void ConfigFieldScreen::save_insecticide() {
  const std::string uuid = field_uuid();
  const std::string file = selected_file_;
  const std::vector<std::string> attributes = section_attributes_;
  submit_field_store_operation([uuid, file, attributes](std::string* error) {
    return FieldConfig::set_field_insecticide_prescription(uuid, file, attributes, error);
  });
}

// Takes the value accepted for an item and returns the item to be shown next. After select_item it
// returns current_item() rather than the requested one, because opening a list can end elsewhere,
// for example on the main view when an index does not qualify.
int ConfigFieldScreen::accept_product_value(int item, const std::string& text) {
  // The none row is stored as an empty attribute, not as its display text.
  const std::string attribute = text == kProductNoneRow ? std::string() : text;
  const std::string uuid = field_uuid();
  const int row = selection_window().selected_value();
  // Row 0 of the file lists is the none row. File names are taken from file_list_ by row, so that
  // list must stay in step with the rows shown.
  const bool none_row = row == 0;
  const bool side = sidedress();
  switch (item) {
    case kBoundaryFiles:
      if (row < 0 || row >= static_cast<int>(file_list_.size())) return kMainView;
      if (none_row) {
        submit_field_store_operation([uuid, side](std::string* error) {
          return side ? FieldConfig::set_field_sidedress_boundary(uuid, "", "", error)
                      : FieldConfig::set_field_boundary(uuid, "", "", error);
        });
        return kMainView;
      }
      // Choosing a boundary file stores nothing yet; the file is submitted together with its
      // attribute in the next step.
      selected_file_ = file_list_[static_cast<std::size_t>(row)];
      select_item(kBoundaryAttribute, -1, 1);
      return current_item();
    case kBoundaryAttribute: {
      const std::string file = selected_file_;
      submit_field_store_operation([uuid, file, attribute, side](std::string* error) {
        return side ? FieldConfig::set_field_sidedress_boundary(uuid, file, attribute, error)
                    : FieldConfig::set_field_boundary(uuid, file, attribute, error);
      });
      return kMainView;
    }
    case kKDoseFiles:
    case kInsecticideFiles: {
      list_origin_ = item;
      if (row < 0 || row >= static_cast<int>(file_list_.size())) return kMainView;
      if (none_row) {
        if (item == kKDoseFiles) {
          selected_file_.clear();
          product_attributes_.assign(kKDoseProducts, std::string());
          // The null argument means no cleared flag is reported, so this path posts no insecticide
          // notice.
          submit_field_store_operation([uuid](std::string* error) {
            return FieldConfig::set_field_kdose_prescription(uuid, "", {}, error, nullptr);
          });
        } else {
          submit_field_store_operation([uuid](std::string* error) {
            return FieldConfig::set_field_insecticide_prescription(uuid, "", {}, error);
          });
        }
        return kMainView;
      }
      selected_file_ = file_list_[static_cast<std::size_t>(row)];
      if (item == kKDoseFiles) {
        // Attributes picked for the previous file are dropped, since they name attributes of that
        // file and must not be saved with the new one.
        product_attributes_.assign(kKDoseProducts, std::string());
        const int first = product_from(0, 1);
        if (first < 0) return kMainView;
        select_item(kKDoseAttribute, first, 1);
      } else {
        section_attributes_.assign(kInsecticideSections, std::string());
        select_item(kInsecticideAttribute, 0, 1);
      }
      return current_item();
    }
    case kKDoseAttribute: {
      product_attributes_[static_cast<std::size_t>(current_product_)] = attribute;
      // With products 0 and 2 qualifying, accepting 0 opens 2; accepting 2 searches from 3, finds
      // nothing and falls through to the save.
      const int next = product_from(current_product_ + 1, 1);
      if (next >= 0) {
        select_item(kKDoseAttribute, next, 1);
        return current_item();
      }
      save_kdose();
      return kMainView;
    }
    case kInsecticideAttribute: {
      if (current_section_ < 0 || current_section_ >= kInsecticideSections) return kMainView;
      section_attributes_[static_cast<std::size_t>(current_section_)] = attribute;
      const veltrin::protobuf::FieldConfig& field = selection().field();
      // Sections with neither a stored attribute nor a product name are skipped. The stored ones
      // are included so that an old attribute can be seen and changed.
      for (int s = current_section_ + 1; s < kInsecticideSections; ++s) {
        const bool stored =
            s < field.insecticide_prescription_attribute_size() && !field.insecticide_prescription_attribute(s).empty();
        if (stored || !section_product_name(s).empty()) {
          select_item(kInsecticideAttribute, s, 1);
          return current_item();
        }
      }
      save_insecticide();
      return kMainView;
    }
    default:
      // Items not handled here are returned unchanged.
      return item;
  }
}

// Returns true when the step back was handled here and false when the current item belongs to
// another editor. Stepping back submits nothing and leaves the attributes already picked in their
// slots.
bool ConfigFieldScreen::back_from_products() {
  switch (current_item()) {
    case kBoundaryAttribute:
      select_item(kBoundaryFiles, 1, 1);
      return true;
    case kKDoseAttribute: {
      // From product 0 the search starts at -1 and finds nothing, which leads back to the file
      // list.
      const int previous = product_from(current_product_ - 1, -1);
      if (previous >= 0) {
        select_item(kKDoseAttribute, previous, 1);
      } else {
        select_item(kKDoseFiles, 1, 1);
      }
      return true;
    }
    case kInsecticideAttribute:
      if (current_section_ == 0) {
        select_item(kInsecticideFiles, 1, 1);
      } else {
        select_item(kInsecticideAttribute, current_section_ - 1, 1);
      }
      return true;
    case kBoundaryFiles:
    case kKDoseFiles:
    case kInsecticideFiles:
      select_item(kMainView, -1, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace Gui
