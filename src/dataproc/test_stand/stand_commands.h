// The commands that keep the stand set, each sent only when its content
// changed since it was last sent, or when forced. Called with the
// test-stand mutex held.
#pragma once

#include <cstdint>

#include "dataproc/test_stand/test_stand.h"

// The nominal seed spacing, feet: 0 unless both values are above 0.
float nominal_spacing_ft(double population_set_point, float row_spacing_in);

void send_meter_motor_commands(CalvexUltraTestStand& stand, bool force);
// A negative target: manual control at manual_output percent.
void send_vacuum_motor_commands(CalvexUltraTestStand& stand, bool enabled, bool force, float target,
                                int32_t manual_output);
// A negative value keeps the last one sent.
void send_test_commands(CalvexUltraTestStand& stand, int32_t cells, int32_t seeds_per_drop, bool force);
void send_mp_thresholds(CalvexUltraTestStand& stand, const TestStandInputs& in, bool force);
void set_live_seed_data(bool on);
