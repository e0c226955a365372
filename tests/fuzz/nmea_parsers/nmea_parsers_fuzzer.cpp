// The GGA, RMC, VTG and ZDA parsers on any text, one line after another
// through one unit's time state, at any measured rates, and the sentence
// start and checksum checks on the same lines. Parsed records must hold
// values in their ranges.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "comm/gps/gps_time_state.h"
#include "comm/gps/nmea_framing.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  opt::d_gps = input.ConsumeBool();
  Comm::GpsTimeState state(input.ConsumeIntegralInRange<int>(0, 30'000));
  Comm::GgaData gga;
  Comm::RmcData rmc;
  Comm::VtgData vtg;
  Comm::ZdaData zda;
  Comm::SatelliteWindow window;
  int64_t time = 0;
  while (input.remaining_bytes() > 0) {
    const int parser = input.ConsumeIntegralInRange<int>(0, 3);
    gga.rate = input.ConsumeIntegralInRange<int>(0, 100);
    rmc.rate = input.ConsumeIntegralInRange<int>(0, 100);
    zda.rate = input.ConsumeIntegralInRange<int>(0, 100);
    const bool use_gps_time = input.ConsumeBool();
    const std::string line = input.ConsumeRandomLengthString(200);
    time += 100'000;
    bool checksum_ok = false;
    Comm::check_sentence(line, checksum_ok);
    const std::size_t start = Comm::find_sentence_start(line);
    if (start != std::string::npos && (start >= line.size() || line[start] != '$')) std::abort();
    switch (parser) {
      case 0:
        state.parse_gga(time, line, gga, rmc, zda, window, use_gps_time);
        break;
      case 1:
        state.parse_rmc(time, line, rmc, gga, zda, use_gps_time);
        break;
      case 2:
        Comm::parse_vtg(time, line, vtg);
        break;
      default:
        state.parse_zda(line, zda, rmc, gga);
        break;
    }
    if (gga.fix_quality < 0 || gga.fix_quality > 5 || gga.satellites < 0 || gga.satellites > 255) std::abort();
    if (rmc.month < 0 || rmc.month > 11 || zda.month < 0 || zda.month > 11) std::abort();
    if (rmc.microseconds >= 1'000'000 || gga.microseconds >= 1'000'000) std::abort();
    if (!(vtg.mph >= 0.0f) && vtg.is_new != 0) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
