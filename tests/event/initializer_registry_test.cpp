#include "event/initializer_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "event/auto_register_initializer.h"
#include "event/initializer.h"
#include "support/clean_bus.h"

namespace veltrin::event {
namespace {

using InitializerRegistryTest = BusTest;

std::vector<std::string> journal;

template <char Name>
class Probe : public Initializer {
 public:
  Probe() { note("new"); }
  ~Probe() override { note("delete"); }
  void preInitialize() override { note("pre"); }
  void initialize() override { note("init"); }
  void postInitialize() override { note("post"); }
  void deinitialize() override { note("deinit"); }

 private:
  static void note(const char* what) { journal.push_back(std::string(what) + " " + Name); }
};

TEST_F(InitializerRegistryTest, PhasesRunOneAfterAnotherInRegistrationOrderAndShutDownEmptiesTheList) {
  auto& registry = InitializerRegistry::instance();
  journal.clear();
  AutoRegisterInitializer<Probe<'A'>> a("A");
  AutoRegisterInitializer<Probe<'B'>> b("B");
  AutoRegisterInitializer<Probe<'C'>> c("C");
  ASSERT_EQ(registry.size(), 3u);
  EXPECT_EQ(a.instance(), nullptr);
  EXPECT_EQ(b.name(), "B");

  registry.initializeAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"new A", "pre A", "new B", "pre B", "new C", "pre C", "init A", "init B",
                                               "init C", "post A", "post B", "post C"}));
  EXPECT_NE(a.instance(), nullptr);

  journal.clear();
  registry.deinitializeAll();
  // The instances' own deinitialize is not called: their destructors clean up.
  EXPECT_EQ(journal, (std::vector<std::string>{"delete A", "delete B", "delete C"}));
  EXPECT_EQ(registry.size(), 0u);
  EXPECT_EQ(a.instance(), nullptr);

  journal.clear();
  registry.initializeAll();
  EXPECT_TRUE(journal.empty());
}

TEST_F(InitializerRegistryTest, DestroyedInitializerLeavesTheRegistryAndDeletesItsInstance) {
  auto& registry = InitializerRegistry::instance();
  journal.clear();
  AutoRegisterInitializer<Probe<'K'>> kept("K");
  {
    AutoRegisterInitializer<Probe<'T'>> temporary("T");
    registry.addInitializer(&temporary);  // a second entry of the same object
    EXPECT_EQ(registry.size(), 3u);
    registry.initializeAll();
  }
  EXPECT_EQ(registry.size(), 1u);
  EXPECT_EQ(journal.back(), "delete T");

  journal.clear();
  registry.initializeAll();
  EXPECT_EQ(journal, (std::vector<std::string>{"pre K", "init K", "post K"}));
  registry.deinitializeAll();
}

// Subscribes itself the way the bus needs: through a shared pointer to itself.
class SharedProbe : public Initializer, public std::enable_shared_from_this<SharedProbe> {
 public:
  SharedProbe() { journal.push_back("new shared"); }
  ~SharedProbe() override { journal.push_back("delete shared"); }
  void initialize() override { self = shared_from_this(); }

  std::weak_ptr<SharedProbe> self;
};

TEST_F(InitializerRegistryTest, InstanceIsSharedAndCreatedByTheFirstPhaseThatReachesIt) {
  journal.clear();
  AutoRegisterInitializer<SharedProbe> probe("S");
  // The first phase is skipped: the instance comes with the second.
  probe.initialize();
  EXPECT_EQ(journal, (std::vector<std::string>{"new shared"}));
  ASSERT_NE(probe.instance(), nullptr);
  std::weak_ptr<SharedProbe> held = probe.instance()->self;
  EXPECT_EQ(held.lock().get(), probe.instance());

  probe.deinitialize();
  EXPECT_EQ(probe.instance(), nullptr);
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(journal.back(), "delete shared");
}

TEST_F(InitializerRegistryTest, InstanceHeldElsewhereOutlivesTheFourthPhase) {
  journal.clear();
  std::shared_ptr<SharedProbe> running;
  {
    AutoRegisterInitializer<SharedProbe> probe("S");
    probe.initialize();
    running = probe.instance()->self.lock();
    probe.deinitialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"new shared"}));
  }
  EXPECT_EQ(InitializerRegistry::instance().size(), 0u);
  running.reset();
  EXPECT_EQ(journal.back(), "delete shared");
}

}  // namespace
}  // namespace veltrin::event
