#include "gui/gui_data/commit_verdicts.h"

#include <utility>

#include "packets/gui_commit_verdict.h"
#include "packets/gui_popup.h"

namespace Gui {

veltrin::config::CommitCallback on_gui_thread(CommitVerdictHandler handler) {
  return [handler = std::move(handler)](const veltrin::config::CommitVerdict& verdict) {
    post_gui_commit_verdict(handler, verdict);
  };
}

// A popup can be posted from any thread: no hop to the GTK thread is needed.
veltrin::config::CommitCallback show_refused_commit() {
  return [](const veltrin::config::CommitVerdict& verdict) {
    if (verdict.commit.ok || verdict.known_to_editor) return;
    Popup popup;
    popup.set_text(verdict.commit.message.c_str());
    popup.post();
  };
}

}  // namespace Gui
