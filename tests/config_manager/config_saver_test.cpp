// The save guard: nested scopes on one thread save once, by the outermost
// scope; scopes on different threads save on their own.
#include "config_manager/config_saver.h"

#include <gtest/gtest.h>

#include <thread>

#include "manager_test_support.h"
#include "packets/gui_packets.h"

namespace config_test {
namespace {

using ThreadComm::ConfigSaver;

// Every save ends with one screenshot-delay packet to the GUI.
int saves_since_last_look() { return static_cast<int>(take_posted_packets().screenshot_delays.size()); }

using ConfigSaverTest = ManagerTest;

TEST_F(ConfigSaverTest, NestedScopesSaveOnceByTheOutermostScope) {
  load_factory_defaults();
  saves_since_last_look();
  struct Case {
    const char* name;
    bool outer_saves;
    bool inner_saves;
    int saves;
  };
  const Case cases[] = {
      {"outer only", true, false, 1},
      {"inner only: saved as the outer scope ends", false, true, 1},
      {"both", true, true, 1},
      {"neither", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ConfigSaver outer;
      {
        ConfigSaver inner;
        if (c.inner_saves) {
          EXPECT_TRUE(inner.save());
        }
      }
      EXPECT_EQ(saves_since_last_look(), 0);  // nothing before the outer scope saves or ends
      if (c.outer_saves) {
        EXPECT_TRUE(outer.save());
      }
    }
    EXPECT_EQ(saves_since_last_look(), c.saves);
    EXPECT_EQ(ConfigSaver::thread_state().nesting, 0);
    EXPECT_FALSE(ConfigSaver::thread_state().pending);
  }
}

TEST_F(ConfigSaverTest, ScopesOnTwoThreadsSaveEachOnTheirOwn) {
  load_factory_defaults();
  saves_since_last_look();
  auto setter = [] {
    ConfigSaver outer;
    ConfigSaver inner;
    inner.save();
  };
  std::thread first(setter);
  std::thread second(setter);
  first.join();
  second.join();
  EXPECT_EQ(saves_since_last_look(), 2);
}

}  // namespace
}  // namespace config_test
