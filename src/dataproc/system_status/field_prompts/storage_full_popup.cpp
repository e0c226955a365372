/*
 * Builds one fixed popup and, through the notice object, marks it active and posts it. The builder
 * leaves the active flag alone, so a caller sets it on its own copy before posting.
 */
#include "dataproc/system_status/field_prompts/storage_full_popup.h"

#include "dataproc/system_status/status_outputs.h"
#include "i18n/text_spec.h"

Gui::Popup storage_full_popup() {
  Gui::Popup popup;
  popup.group = kStatusPopupGroup;
  popup.number = STATUS_POPUP_STORAGE_FULL;
  popup.set_text(TextSpec{0,
                          "The internal data storage area is nearly full.  You MUST go to the Setup | Data | "
                          "Export | FieldMap page to export field map data to a USB drive and then delete the "
                          "data to free up space for new field map information.",
                          nullptr});
  return popup;
}

void StorageFullPopupNotice::storage_full() {
  Gui::Popup popup = storage_full_popup();
  popup.active = true;
  popup.post();
}

StorageFullPopupNotice& storage_full_popup_notice() {
  // Constructed on the first call; later calls return the same object.
  static StorageFullPopupNotice notice;
  return notice;
}
