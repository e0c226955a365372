// Every GUI test starts without popups: the process-wide popup manager keeps
// what a test posted, and a popup left listed would be displayed in a later
// test, which then finds navigation and input refused. After each test the
// GUI inbox is emptied, every listed popup withdrawn and the window closed.
#include <gtest/gtest.h>

#include <list>

#include "gui/popups/popup_manager.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_popup.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

class PopupIsolation final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    const std::list<Popup> listed = popup_manager().popup_list();
    if (listed.empty()) return;
    for (const Popup& popup : listed) popup.withdraw();
    while (void* packet = ThreadComm::gui_in_pop()) update_popup_list(packet);
    close_popup_window();
  }
};

const bool kPopupIsolationInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PopupIsolation);
  return true;
}();

}  // namespace
}  // namespace Gui::test
