// The import's association step: each pending prescription tied to the
// field it names, fields created on the operator's word, and the summary.
#include <glib.h>

#include <cinttypes>

#include "config/cff/operations/cff_field_ops.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/store/client_farm_field_store.h"
#include "debuglog/debug_log.h"
#include "mapping/import/rx_import_runnable.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Mapping {
namespace {

namespace pb = veltrin::protobuf;

constexpr int kRxImportYes = 1;
constexpr int kRxImportAll = 2;
// Handed over for a button number outside 1 to 3 (a queue holds no null).
constexpr int kRxImportNoButton = -1;

// "<client>/<farm>/<field>" in italics, each name escaped for markup.
std::string italic_names(const pb::ClientFarmFieldSingleConfig& names) {
  gchar* text = g_markup_printf_escaped(
      "<span font_desc='Italic'>%s</span>/<span font_desc='Italic'>%s</span>/<span font_desc='Italic'>%s</span>",
      names.client().name().c_str(), names.farm().name().c_str(), names.field().name().c_str());
  // GLib allocated the text, so it is copied here and released with g_free.
  std::string markup = text;
  g_free(text);
  return markup;
}

// Sets no callback and waits for no answer, unlike ask(), so several summaries can be posted in a
// row.
void post_summary(const std::string& text) {
  Gui::Popup popup;
  popup.set_text(text.c_str());
  popup.post();
}

}  // namespace

// Works from the front of the queue until it is empty. An entry whose field has just been created
// stays in front, so the next round looks that field up and ties the prescription to it; in every
// other case the entry is removed.
void RxImportRunnable::associate_all() {
  while (!pending_.empty()) {
    if (!associate_front()) pending_.pop_front();
  }
  show_summary();
}

bool RxImportRunnable::associate_front() {
  // Refers into pending_, so the entry may be popped only after this method has returned.
  const RxImportEntry& entry = pending_.front();
  pb::ClientFarmFieldSingleConfig field;
  if (FieldConfig::find_single_locked(entry.names, &field, false)) {
    if (!tie_to_field(entry, field)) all_ok_ = false;
    return false;
  }
  // Reached only when no field was found under the three names. If the name is not free, the
  // operator is told, the answer is awaited but not used, and the entry is dropped.
  if (!FieldConfig::field_name_is_unique_locked(entry.names.client().name(), entry.names.farm().name(),
                                                entry.names.field().name(), true)) {
    ask("Field " + italic_names(entry.names) +
            " could not be created because another field with this name already exists.",
        false);
    return false;
  }
  // Once "All" has been answered in this run, the remaining entries get their fields without a
  // question.
  if (!yes_to_all_) return ask_to_create(entry);
  return create_field_for(entry);
}

// Merges the prescription's names into the store first, then sets the field's prescription.
// Returns false only when that second step fails, which associate_front() records in all_ok_.
bool RxImportRunnable::tie_to_field(const RxImportEntry& entry, const pb::ClientFarmFieldSingleConfig& field) {
  // The stored field is newer than the names alone, so the store keeps it
  // and only saves.
  pb::ClientFarmFieldSingleConfig names_only = field;
  names_only.mutable_client()->set_name(entry.names.client().name());
  names_only.mutable_farm()->set_name(entry.names.farm().name());
  names_only.mutable_field()->set_name(entry.names.field().name());
  names_only.mutable_field()->clear_uuid();
  names_only.mutable_field()->set_last_modified_time(0);
  FieldConfig::merge_single(names_only);

  // A field whose prescription name starts with "S/" keeps it, and the entry still counts as tied.
  if (field.field().prescription_name().starts_with("S/")) return true;
  std::string error;
  if (FieldConfig::set_field_prescription(field.field().uuid(), entry.reference, entry.attribute, {}, nullptr, &error,
                                          nullptr, nullptr) != 0) {
    return true;
  }
  debug_printf(DLOG_TS "Failed to associate prescription %s[%s] with field %s\n", get_current_time_us(),
               entry.reference.c_str(), entry.attribute.c_str(), entry.names.field().name().c_str());
  return false;
}

bool RxImportRunnable::ask_to_create(const RxImportEntry& entry) {
  const int button = ask("Do you want to create a new field for " + italic_names(entry.names) + "?", true);
  // No, like the -1 of kRxImportNoButton, ends here: nothing is created and the entry is dropped.
  if (button != kRxImportYes && button != kRxImportAll) return false;
  if (!create_field_for(entry)) return false;
  // Set only after the field was created, so a failed creation leaves the question in place for
  // the next entry.
  if (button == kRxImportAll) yes_to_all_ = true;
  return true;
}

bool RxImportRunnable::create_field_for(const RxImportEntry& entry) {
  std::string error;
  if (FieldConfig::create_field(entry.names.client().name().c_str(), entry.names.farm().name().c_str(),
                                entry.names.field().name().c_str(), &error) != 0) {
    return true;
  }
  debug_printf(DLOG_TS "Failed to create field %s: %s\n", get_current_time_us(), entry.names.field().name().c_str(),
               error.c_str());
  return false;
}

// Must not be called on the GTK thread: the callback runs there, so the blocking pop at the end
// would wait for an answer that could never arrive.
int RxImportRunnable::ask(const std::string& markup, bool yes_all_no) {
  Gui::Popup popup;
  popup.message = markup;
  if (yes_all_no) {
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "All", nullptr}, TextSpec{0, "No", nullptr});
  }
  // Runs on the GTK thread: hands the button over and returns at once.
  popup.callback = [answers = answers_](int button) {
    // The callback holds its own share of the queue, so a push stays valid even if the popup
    // outlives this object.
    g_async_queue_push(answers.get(), GINT_TO_POINTER(button != 0 ? button : kRxImportNoButton));
  };
  popup.post();
  return GPOINTER_TO_INT(g_async_queue_pop(answers_.get()));
}

// Can post two popups: the refused shapefiles first, then either the failure text or the success
// text. Refused shapefiles do not clear all_ok_, and report_ silences only the success text.
void RxImportRunnable::show_summary() const {
  if (!refused_shapefiles_.empty()) {
    std::string names;
    for (const std::string& name : refused_shapefiles_) names += (names.empty() ? "" : ", ") + name;
    post_summary(format_message_with_string(
        TextSpec{0, "These shapefiles could not be read and were not imported: %s", nullptr}, names.c_str()));
  }
  if (!all_ok_) {
    post_summary(TextSpec{0,
                          "Variable Rate Map or Boundary files were copied but some prescriptions could not be "
                          "associated with fields.",
                          nullptr}
                     .translated());
    return;
  }
  if (!report_) return;
  // Nothing was imported and the refused names are already on screen, so "No files to Import."
  // would add nothing.
  if (prescriptions_imported_ == 0 && shapefiles_imported_ == 0 && !refused_shapefiles_.empty()) return;
  std::string text;
  if (prescriptions_imported_ > 0 && shapefiles_imported_ > 0) {
    string_printf(&text, "Successfully imported %d Terravo Prescriptions and %d Shapefiles.", prescriptions_imported_,
                  shapefiles_imported_);
  } else if (prescriptions_imported_ > 0) {
    string_printf(&text, "Successfully imported %d Terravo Prescriptions.", prescriptions_imported_);
  } else if (shapefiles_imported_ > 0) {
    string_printf(&text, "Successfully imported %d Shapefiles.", shapefiles_imported_);
  } else {
    text = TextSpec{0, "No files to Import.", nullptr}.translated();
  }
  post_summary(text);
}

}  // namespace Mapping
