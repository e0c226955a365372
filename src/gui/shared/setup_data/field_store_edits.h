// The client/farm/field store's saving operations as the data screens run
// them: handed to the configuration manager's thread, so the GTK thread
// never waits for a save. A refusal's message comes back as a popup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "packets/gui_popup.h"

namespace Gui {

// A store operation: its result (1 on success) and its message on refusal.
using FieldStoreOperation = std::function<int32_t(std::string* error)>;
// What runs on the manager's thread after the operation, with its result.
using FieldStoreOutcome = std::function<void(int32_t result)>;

// Runs operation on the manager's thread; a result other than 1 with a
// message posts the message in a notice. Then outcome, when given.
void submit_field_store_operation(FieldStoreOperation operation, FieldStoreOutcome outcome = nullptr);

// A notice with "OK"; any thread.
void post_field_notice(const std::string& text);

// A question with "Yes" and "No" whose answer goes to the current screen
// with tag; post it (any thread) after any change of its size.
Popup field_question(const TextArg& text, int tag);

}  // namespace Gui
