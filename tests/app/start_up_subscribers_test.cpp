/*
 * Checks the set of subscribers that add_start_up_subscribers registers, and what becomes of them
 * when the registry runs its passes. One test looks at types, names and order before any pass; the
 * other runs initializeAll and then deinitializeAll and watches the dispatchers' callbacks and the
 * commands posted to data processing. The vector filled by the call owns the registrations, and
 * the tests only borrow pointers from it. The registry, the dispatchers and the data processing
 * inbox are shared by the whole process, so what one test leaves there would be seen by the next.
 */
#include "app/start_up_subscribers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "companion/accessory_import_events.h"
#include "companion/planting_sync_initializer.h"
#include "companion/system_info_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "event/auto_register_initializer.h"
#include "event/dispatcher_provider.h"
#include "event/initializer.h"
#include "event/initializer_registry.h"
#include "mapping/recording/cultora_import_subscriber.h"
#include "mapping/recording/fendrix_subscribers.h"
#include "mapping/recording/field_map_collector.h"
#include "mapping/recording/field_map_writer.h"
#include "mapping/recording/log_event_subscriber.h"
#include "packets/data_proc_packets.h"
#include "support/clean_bus.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::companion::PlantingSyncInitializer;
using veltrin::event::AutoRegisterInitializer;
using veltrin::event::InitializerRegistry;
using veltrin::subscriber::CultoraImportSubscriber;
using veltrin::subscriber::FendrixActivateSubscriber;
using veltrin::subscriber::FendrixDeactivateSubscriber;
using veltrin::subscriber::FieldMapCollector;
using veltrin::subscriber::FieldMapWriter;
using veltrin::subscriber::LogEventSubscriber;

class StartUpSubscribersTest : public BusTest {
 protected:
  StartUpSubscribersTest() : working_(dir_.path()) {}
  // Pops until the inbox answers null and releases each packet. A request left behind would
  // otherwise turn up in the exact command list that a later test compares.
  ~StartUpSubscribersTest() override {
    // The writer asks data processing for the configuration when it starts.
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }

  // Declared before working_, which is built from its path. Members are destroyed in reverse
  // order, so the scoped working folder ends before the folder itself goes.
  TempDir dir_;
  ScopedWorkingDir working_;
};

// True when the named dispatcher has callbacks for events of the type.
bool listed(const char* dispatcher, int32_t type) {
  // Looks the dispatcher up by name on each call, so the same question can be asked before and
  // after a pass.
  return !veltrin::event::DispatcherProvider::instance().getDispatcher(dispatcher)->callbacks().isEmpty(type);
}

// True when the named dispatcher has callbacks for location events.
bool startUpLocationsListed(const char* dispatcher) {
  return listed(dispatcher, veltrin::event::SystemLocationDataEvent::TYPE);
}

// True when each importer of the companion's deliveries listens on its
// dispatcher.
bool importersListed() {
  namespace ev = veltrin::accessorysync::event;
  // The first type without a callback ends the chain with false, so true needs all four: three on
  // the update dispatcher and one on the deactivate dispatcher.
  return listed("vt-rxupdate", ev::AccessoryShapeFileInstallEvent::TYPE) &&
         listed("vt-rxupdate", ev::AccessorySyncCompleteEvent::TYPE) &&
         listed("vt-rxupdate", ev::AccessoryFendrixsActivateEvent::TYPE) &&
         listed("vt-rxdeactivate", ev::AccessoryFendrixsDeactivateEvent::TYPE);
}

// True when the companion gateway listens for the system information.
bool gatewayListed() { return listed("default", veltrin::event::SystemInfoDataEvent::TYPE); }

// The commands posted to data processing, released.
std::vector<int32_t> take_data_proc_commands() {
  std::vector<int32_t> commands;
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    // Each packet starts with its command as an int32_t. It is copied out before the release,
    // after which the packet must not be read.
    commands.push_back(*static_cast<int32_t*>(packet));
    release_data_proc_packet(packet);
  }
  return commands;
}

// Order matters here because the casts below go by index: a subscriber at another place gives a
// null pointer and fails its check.
TEST_F(StartUpSubscribersTest, RegistersTheSevenSubscribersInTheirOrder) {
  std::vector<std::unique_ptr<veltrin::event::Initializer>> registrations;
  add_start_up_subscribers(registrations);
  // An ASSERT rather than an EXPECT, since the lines below index up to 6 and must not run on a
  // shorter vector.
  ASSERT_EQ(registrations.size(), 7u);
  // The registrations are counted in the registry as well as in the vector, because the passes are
  // run through the registry.
  EXPECT_EQ(InitializerRegistry::instance().size(), 7u);
  auto* collector = dynamic_cast<AutoRegisterInitializer<FieldMapCollector>*>(registrations[0].get());
  auto* writer = dynamic_cast<AutoRegisterInitializer<FieldMapWriter>*>(registrations[1].get());
  auto* sync = dynamic_cast<AutoRegisterInitializer<PlantingSyncInitializer>*>(registrations[2].get());
  auto* link_log = dynamic_cast<AutoRegisterInitializer<LogEventSubscriber>*>(registrations[3].get());
  auto* activate = dynamic_cast<AutoRegisterInitializer<FendrixActivateSubscriber>*>(registrations[4].get());
  auto* deactivate = dynamic_cast<AutoRegisterInitializer<FendrixDeactivateSubscriber>*>(registrations[5].get());
  auto* import = dynamic_cast<AutoRegisterInitializer<CultoraImportSubscriber>*>(registrations[6].get());
  // The null checks must end the test before the pointers are used for name() and instance().
  ASSERT_NE(link_log, nullptr);
  EXPECT_EQ(link_log->name(), "LogEventSubscriber");
  ASSERT_NE(collector, nullptr);
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(sync, nullptr);
  ASSERT_NE(activate, nullptr);
  ASSERT_NE(deactivate, nullptr);
  ASSERT_NE(import, nullptr);
  EXPECT_EQ(collector->name(), "FieldMapCollector");
  EXPECT_EQ(writer->name(), "FieldMapWriter");
  EXPECT_EQ(sync->name(), "PlantingSyncInitializer");
  EXPECT_EQ(activate->name(), "FendrixActivateSubscriber");
  EXPECT_EQ(deactivate->name(), "FendrixDeactivateSubscriber");
  EXPECT_EQ(import->name(), "CultoraImportSubscriber");
  EXPECT_EQ(collector->instance(), nullptr);  // created by the first pass, not before
  EXPECT_EQ(writer->instance(), nullptr);
  EXPECT_EQ(sync->instance(), nullptr);
  EXPECT_EQ(import->instance(), nullptr);
}

TEST_F(StartUpSubscribersTest, PassesCreateSubscribeAndRemoveThem) {
  std::vector<std::unique_ptr<veltrin::event::Initializer>> registrations;
  add_start_up_subscribers(registrations);
  auto* collector = dynamic_cast<AutoRegisterInitializer<FieldMapCollector>*>(registrations[0].get());
  auto* writer = dynamic_cast<AutoRegisterInitializer<FieldMapWriter>*>(registrations[1].get());
  auto* sync = dynamic_cast<AutoRegisterInitializer<PlantingSyncInitializer>*>(registrations[2].get());
  auto* link_log = dynamic_cast<AutoRegisterInitializer<LogEventSubscriber>*>(registrations[3].get());
  ASSERT_NE(link_log, nullptr);
  EXPECT_EQ(link_log->name(), "LogEventSubscriber");
  ASSERT_NE(collector, nullptr);
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(sync, nullptr);

  // Creates the instances and subscribes them; the checks up to the next pass describe this state.
  InitializerRegistry::instance().initializeAll();
  EXPECT_NE(collector->instance(), nullptr);
  EXPECT_NE(writer->instance(), nullptr);
  EXPECT_NE(sync->instance(), nullptr);
  EXPECT_TRUE(startUpLocationsListed("field_map"));
  EXPECT_TRUE(startUpLocationsListed(FieldMapWriter::kDispatcher));
  EXPECT_TRUE(gatewayListed());
  EXPECT_TRUE(importersListed());
  // The writer asks for the configuration, the gateway for the system information.
  EXPECT_EQ(take_data_proc_commands(),
            (std::vector<int32_t>{PROC_CMD_PUBLISH_PLANTER_CONFIG, PROC_CMD_PUBLISH_SETTINGS}));

  // The registry is empty after this pass, yet the registrations vector still owns the objects, so
  // the borrowed pointers can be asked for their instances, which are now null.
  InitializerRegistry::instance().deinitializeAll();
  EXPECT_EQ(collector->instance(), nullptr);
  EXPECT_EQ(writer->instance(), nullptr);
  EXPECT_EQ(sync->instance(), nullptr);
  EXPECT_FALSE(startUpLocationsListed("field_map"));
  EXPECT_FALSE(startUpLocationsListed(FieldMapWriter::kDispatcher));
  EXPECT_FALSE(gatewayListed());
  EXPECT_FALSE(importersListed());
  EXPECT_EQ(InitializerRegistry::instance().size(), 0u);

  InitializerRegistry::instance().deinitializeAll();  // nothing left to do
  EXPECT_EQ(InitializerRegistry::instance().size(), 0u);
}

}  // namespace
