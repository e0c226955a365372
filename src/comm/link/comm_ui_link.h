// The one way the data communication thread reaches the screen: the
// result of a demo import replaces the sender's progress popup. The GUI
// implements it and the application installs it; until then the message
// goes to the debug log.
#pragma once

#include <memory>
#include <string>

namespace Comm {

class CommUiLink {
 public:
  virtual ~CommUiLink() = default;
  // Takes down the popup the command's sender posted, shown or still queued.
  virtual void withdraw_popup(int popup_id) = 0;
  // Shows a translated message with an OK button.
  virtual void show_message(const std::string& text) = 0;
};

// The installed link; logs the messages when none is installed.
CommUiLink& comm_ui_link();
// Installs link; null restores the logging default.
void set_comm_ui_link(std::unique_ptr<CommUiLink> link);

}  // namespace Comm
