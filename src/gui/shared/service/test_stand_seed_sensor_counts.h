// The request the Glimora screen and the test-stand diagram make of the
// test stand's seed-count service: post its record and the Glimora and
// Tallivo counts to the GUI data model (GUI_DATA_IN_CXULTRA_TEST_DATA,
// GUI_DATA_IN_SEED_SENSOR_COUNTS), zeroing its three totals first when reset
// is set. The program installs the service's publisher; while none is
// installed a request asks nothing and the model keeps the counts last
// posted. The publisher must not block the GTK thread.
#pragma once

#include <functional>

namespace Gui {

using SeedSensorCountPublisher = std::function<void(bool reset)>;

// An empty publisher removes the installed one.
void set_seed_sensor_count_publisher(SeedSensorCountPublisher publisher);
void publish_seed_sensor_counts(bool reset);
// The program's publisher: the request posted to the data processing thread.
void post_test_stand_publish(bool reset);

}  // namespace Gui
