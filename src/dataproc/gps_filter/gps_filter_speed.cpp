// The GPS filter's 1-second speed averages and the filtered primary and
// secondary speeds.
#include <cmath>

#include "dataproc/gps_filter/gps_filter.h"
#include "dataproc/gps_filter/gps_filter_log.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

// Smooths the speeds in two stages. average_speeds gives every source of a reading a mean over the
// last f readings, raw or corrected. filter_speed then averages the corrected speeds of one source
// over a longer stretch and uses the raw averages to see where the speed changed, so those must be
// written first. Index 0 follows the selected source, any other index the secondary one.
constexpr float kGpsSteadyStepMph = 0.75f;

int filtered_source(const GpsReading& reading, int index) {
  return index == 0 ? reading.selected_source : reading.secondary_source;
}

const SpeedSample& filtered_sample(const GpsReading& reading, int index) {
  return reading.speeds[static_cast<std::size_t>(filtered_source(reading, index))];
}

}  // namespace

// Near the start of the queue it divides by the readings found, not by f. A reading that is not in
// the queue has position -1 and averages only itself.
void GpsFilter::average_speeds(GpsReading& reading, SpeedAverage which, int f) {
  const int position = readings != nullptr ? readings->index_of(&reading) : -1;
  const bool raw = which == SpeedAverage::kRaw;
  for (std::size_t sample = 0; sample < GpsReading::kSamples; ++sample) {
    SpeedSample& own = reading.speeds[sample];
    float sum = raw ? own.speed_mph : own.corrected_mph();
    int count = 1;
    for (int older = position - 1; older >= 0 && count < f; --older) {
      const SpeedSample& other = (*readings)[static_cast<std::size_t>(older)].speeds[sample];
      sum += raw ? other.speed_mph : other.corrected_mph();
      ++count;
    }
    (raw ? own.raw_average_mph() : own.corrected_average_mph()) = sum / static_cast<float>(count);
  }
}

// Averages back from the previous reading, and leaves out unchanged when there is no newest or
// previous one.
void GpsFilter::filter_speed(int index, float& out, int f, float stop_speed) {
  if (readings == nullptr || newest == nullptr || previous == nullptr) return;
  const int source = filtered_source(*previous, index);
  const SpeedSample& before = filtered_sample(*previous, index);
  int count = 0;
  if (filtered_source(*newest, index) != source) {
    // After a source change the older speeds no longer apply, so the newest raw speed is taken as
    // it is.
    out = filtered_sample(*newest, index).speed_mph;
  } else {
    float sum = before.corrected_mph();
    count = 1;
    const int start = readings->index_of(previous) - 1;
    // Up to 3 * f readings count, the previous one included: 15 at 5 Hz, about 3 s. With f = 0
    // only the previous one is used.
    for (int i = start; i >= 0 && count < 3 * f; --i) {
      const GpsReading& reading = (*readings)[static_cast<std::size_t>(i)];
      const SpeedSample& sample = filtered_sample(reading, index);
      const SpeedSample& newer = filtered_sample((*readings)[static_cast<std::size_t>(i + 1)], index);
      if (filtered_source(reading, index) != source) {
        if (opt::d_gps_filtering != 0) {
          debug_printf(DLOG_TS "Speed Filtering Stopped - source changed from %d to %d\n", get_current_time_us(),
                       filtered_source(reading, index), source);
        }
        break;
      }
      // Compares with the previous reading, not the neighbour, so slow drift stops it too: from
      // 5.0, an average of 4.6 is kept and 4.2 ends the walk.
      if (std::fabs(sample.raw_average_mph() - before.raw_average_mph()) > kGpsSteadyStepMph) {
        if (opt::d_gps_filtering != 0) {
          debug_printf(DLOG_TS "Speed Filtering Stopped - speed changed from %2.2f to %2.2f\n", get_current_time_us(),
                       static_cast<double>(sample.raw_average_mph()), static_cast<double>(before.raw_average_mph()));
        }
        break;
      }
      // Two neighbours below the stop speed mark a standstill, and speeds from before it stay out
      // of the average. A single slow reading does not end the walk.
      if (sample.corrected_mph() < stop_speed && newer.corrected_mph() < stop_speed) {
        if (opt::d_gps_filtering != 0) {
          debug_printf(DLOG_TS "Speed Filtering Stopped - %2.2f and %2.2f < %2.2f\n", get_current_time_us(),
                       static_cast<double>(sample.corrected_mph()), static_cast<double>(newer.corrected_mph()),
                       static_cast<double>(stop_speed));
        }
        break;
      }
      sum += sample.corrected_mph();
      ++count;
    }
    out = sum / static_cast<float>(count);
  }
  if (gps_filtering_log_on()) {
    debug_printf(DLOG_TS "Speed[%d]:  %d  %2.2f  %d  %2.2f  %2.2f\n", get_current_time_us(), index, source,
                 static_cast<double>(out), count, static_cast<double>(before.corrected_mph()),
                 static_cast<double>(before.raw_average_mph()));
  }
}
