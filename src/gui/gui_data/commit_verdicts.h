// How a screen hears what became of its edits: the verdict of a change
// set's commit handed to the GTK thread, never waited for.
#pragma once

#include <functional>

#include "config/change_set/commit_verdict.h"

namespace Gui {

using CommitVerdictHandler = std::function<void(const veltrin::config::CommitVerdict&)>;

// A commit callback that runs handler with the verdict on the GTK thread, at
// the GUI data tick that takes the configuration the commit made current:
// ConfigRef::current() there holds an applied commit. The handler runs also
// when the committing screen has closed meanwhile: it keeps what it needs by
// value, or finds the screen through the current window.
veltrin::config::CommitCallback on_gui_thread(CommitVerdictHandler handler);

// The answer of a screen that has nothing else to do: a commit refused after
// its edits were accepted shows its sentence in a popup. A failed save is
// reported by the configuration manager itself.
veltrin::config::CommitCallback show_refused_commit();

}  // namespace Gui
