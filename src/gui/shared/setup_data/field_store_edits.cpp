/*
 * Wraps store operations for the configuration manager's thread and builds the popups that go with
 * them.
 */
#include "gui/shared/setup_data/field_store_edits.h"

#include <utility>

#include "config/change_set/config_manager_impl.h"
#include "packets/gui_popup.h"

namespace Gui {

void submit_field_store_operation(FieldStoreOperation operation, FieldStoreOutcome outcome) {
  // Both callables move into the closure because it may run after this call has returned; whatever
  // they refer to must live that long.
  veltrin::config::submit_store_edit([operation = std::move(operation), outcome = std::move(outcome)] {
    std::string error;
    const int32_t result = operation(&error);
    // A failure without a message shows no notice, but outcome still receives its result.
    if (result != 1 && !error.empty()) post_field_notice(error);
    if (outcome) outcome(result);
  });
}

void post_field_notice(const std::string& text) {
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.post();
}

Popup field_question(const TextArg& text, int tag) {
  Popup popup;
  popup.set_text(text);
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  return popup;
}

}  // namespace Gui
