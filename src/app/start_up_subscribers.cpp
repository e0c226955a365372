#include "app/start_up_subscribers.h"

#include "companion/planting_sync_initializer.h"
#include "event/auto_register_initializer.h"
#include "mapping/recording/cultora_import_subscriber.h"
#include "mapping/recording/fendrix_subscribers.h"
#include "mapping/recording/field_map_collector.h"
#include "mapping/recording/field_map_writer.h"
#include "mapping/recording/log_event_subscriber.h"

void add_start_up_subscribers(std::vector<std::unique_ptr<veltrin::event::Initializer>>& out) {
  using veltrin::event::AutoRegisterInitializer;
  // The order is the contract: later subscribers go into their own slots.
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::FieldMapCollector>>("FieldMapCollector"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::FieldMapWriter>>("FieldMapWriter"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::companion::PlantingSyncInitializer>>(
      "PlantingSyncInitializer"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::LogEventSubscriber>>("LogEventSubscriber"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::FendrixActivateSubscriber>>(
      "FendrixActivateSubscriber"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::FendrixDeactivateSubscriber>>(
      "FendrixDeactivateSubscriber"));
  out.push_back(std::make_unique<AutoRegisterInitializer<veltrin::subscriber::CultoraImportSubscriber>>(
      "CultoraImportSubscriber"));
}
