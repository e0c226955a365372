// Sentence rates per kind.
#include "comm/gps/sentence_rates.h"

#include <algorithm>

namespace Comm {

namespace {

// Indexed by GpsSentenceKind, so the order must match that enum. The empty entries fill slots 7
// and 9, which have no kind.
constexpr std::array<std::string_view, kGpsSentenceKinds> kKindLetters = {"GGA", "GLL", "GSA", "GSV", "RMC",
                                                                          "VTG", "MSS", "",    "ZDA", ""};

uint8_t measure(const std::deque<int64_t>& times, bool simulated_line) {
  if (times.size() < 2) return 0;
  const int64_t span = times.back() - times.front();
  // A short burst is no basis for a rate: five times within a second still give 0, a sixth lets
  // the measurement start.
  if (span <= 1'000'000 && times.size() <= 5) return 0;
  if (span <= 0) return simulated_line ? 100 : 0;
  // Counts the gaps, not the times: six times spread over 1 s are five gaps, so 5.5 after rounding
  // up by a half, stored as 5.
  const double rate = static_cast<double>(times.size() - 1) * 1'000'000.0 / static_cast<double>(span) + 0.5;
  return static_cast<uint8_t>(std::min(rate, 255.0));
}

}  // namespace

int gps_sentence_kind(std::string_view sentence) {
  if (sentence.size() < 6 || (sentence.substr(0, 3) != "$GP" && sentence.substr(0, 3) != "$GN")) return -1;
  const std::string_view letters = sentence.substr(3, 3);
  for (int kind = 0; kind < kGpsSentenceKinds; ++kind) {
    if (!kKindLetters[static_cast<std::size_t>(kind)].empty() &&
        kKindLetters[static_cast<std::size_t>(kind)] == letters) {
      return kind;
    }
  }
  return -1;
}

void SentenceRates::record_sentence(std::string_view sentence, int64_t now) {
  const int kind = gps_sentence_kind(sentence);
  if (kind >= 0) times_[static_cast<std::size_t>(kind)].push_back(now);
}

void SentenceRates::update_rates(int64_t now, bool simulated_line, GgaData& gga, RmcData& rmc, VtgData& vtg,
                                 ZdaData& zda) {
  for (std::size_t kind = 0; kind < times_.size(); ++kind) {
    std::deque<int64_t>& times = times_[kind];
    // Runs for each kind even when nothing new arrived, so a sentence that stops coming ages out
    // and its rate falls to 0.
    while (!times.empty() && (times.size() > kRateWindowMaxTimes || now - times.front() > kRateWindowUs)) {
      times.pop_front();
    }
    rates_[kind] = measure(times, simulated_line);
  }
  gga.rate = rates_[GPS_KIND_GGA];
  rmc.rate = rates_[GPS_KIND_RMC];
  vtg.rate = rates_[GPS_KIND_VTG];
  zda.rate = rates_[GPS_KIND_ZDA];
}

void SentenceRates::clear() {
  for (auto& times : times_) times.clear();
  rates_ = {};
}

}  // namespace Comm
