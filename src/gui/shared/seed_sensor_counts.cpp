/*
 * Keeps one replaceable callback and hands it each publish request with its reset flag; while it
 * is empty a request does nothing.
 */
#include "gui/home/seed_sensor_counts.h"

#include <utility>

namespace Gui {

namespace {

// GTK thread only.
SeedSensorCountPublisher& publisher() {
  static SeedSensorCountPublisher installed;
  return installed;
}

}  // namespace

void set_seed_sensor_count_publisher(SeedSensorCountPublisher publisher_to_use) {
  publisher() = std::move(publisher_to_use);
}

void publish_seed_sensor_counts(bool reset) {
  if (publisher()) publisher()(reset);
}

}  // namespace Gui
