/*
 * Splits a module reset into a question and an action that are joined only by the popup's tag. The
 * first function posts the question and resets nothing; the second asks for no confirmation of its
 * own, so it should be called only after a "Yes". It publishes the event, then requests the reset,
 * then logs it.
 */
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"

#include <memory>

#include "config_manager/module_reset_request.h"
#include "dataproc/system_info/system_info_data.h"
#include "event/event_bus.h"
#include "gui/shared/diagnostic_state/clm_reset_event.h"
#include "i18n/text_spec.h"
#include "packets/gui_popup.h"
#include "syslog/event_posting.h"

namespace Gui {

namespace {

// "User-initiated Reset".
constexpr int kModuleResetLogEvent = 3;

}  // namespace

void confirm_reset_modules() {
  Popup popup;
  popup.set_text(TextSpec{0,
                          "Are you sure that you want to reset the modules? This will abort any snapshots, abort any "
                          "firmware updates, interrupt planting operations, and try to re-detect all modules.",
                          nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(kResetModulesPopupTag);
  popup.post();
}

void reset_diagnostic_modules(const system_info_data* status) {
  veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::mfi::event::CLMResetEvent>());
  // The null test comes first so that a missing record reads as false instead of being
  // dereferenced.
  request_module_reset(status != nullptr && (status->flags & 1u) != 0);
  syslog_post_event(kModuleResetLogEvent, 0, true, 1, "", nullptr);
}

}  // namespace Gui
