// The toolkit's folder chooser, with no owner window: the operator picks a
// folder, and the choice is handed on on the GTK thread; cancelling ends it
// without a call. Tests replace the chooser. GTK thread only.
#pragma once

#include <functional>
#include <string>

namespace Gui {

using FolderChosen = std::function<void(const std::string& folder)>;
using FolderChooser = std::function<void(const std::string& title, FolderChosen chosen)>;

void choose_folder(const std::string& title, FolderChosen chosen);

// Null restores the toolkit's chooser.
void set_folder_chooser(FolderChooser chooser);

}  // namespace Gui
