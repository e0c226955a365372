// The one storage popup, {kStatusPopupGroup, STATUS_POPUP_STORAGE_FULL}: the
// 60 s check shows it from 92 % of the data drive in use, and the storage
// notice shows it at once when a write of the run found the data storage
// full (installed at start-up).
#pragma once

#include "io/storage_full.h"
#include "packets/gui_popup.h"

// The popup, not yet shown or withdrawn (its active flag as posted last).
Gui::Popup storage_full_popup();

// Posts the popup shown. Any thread, never waits.
class StorageFullPopupNotice : public veltrin::io::StorageFullNotice {
 public:
  void storage_full() override;
};

StorageFullPopupNotice& storage_full_popup_notice();
