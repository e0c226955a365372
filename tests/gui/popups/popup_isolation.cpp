// Every GUI test starts without popups: the process-wide popup manager keeps
// what a test posted, and a popup left listed would be displayed in a later
// test, which then finds navigation and input refused. After each test the
// GUI inbox is emptied, every listed popup withdrawn and the window closed.
#include <gtest/gtest.h>

#include "gui/popups/listed_popups.h"
#include "packets/gui_config_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

class PopupIsolation final : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    take_listed_popups();
  }
};

const bool kPopupIsolationInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PopupIsolation);
  return true;
}();

}  // namespace
}  // namespace Gui::test
