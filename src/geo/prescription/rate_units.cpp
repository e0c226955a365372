// Number reading in the classic locale and the unit table of rates.
#include "geo/prescription/rate_units.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "geo/prescription/prescription_attributes.h"

namespace veltrin::mapping {
namespace {

constexpr double kUnconvertedFrom = 5000000.0;
constexpr double kScaledRateLimit = 750.0;
constexpr double kHectaresPerAcre = 0.4047;
constexpr double kGallonsPerAcreOfLitresPerHectare = 0.106907;
constexpr double kPoundsPerAcreOfKilogramsPerHectare = 0.8921826903469;

}  // namespace

std::optional<double> read_number(std::string_view text) {
  std::string number(text);
  // The last separator wins whatever it was meant as: "1.234,5" becomes 1234.5, but "1,234"
  // becomes 1.234.
  const size_t point = number.find_last_of(".,");
  if (point != std::string::npos) {
    number[point] = '.';
    std::string kept;
    kept.reserve(number.size());
    for (size_t i = 0; i < number.size(); ++i) {
      if (i < point && (number[i] == '.' || number[i] == ',')) continue;
      kept.push_back(number[i]);
    }
    number.swap(kept);
  }
  std::istringstream stream(number);
  // The classic locale makes '.' the decimal point whatever the program's global locale is.
  stream.imbue(std::locale::classic());
  double value = 0.0;
  // Extraction stops at the first character that cannot belong to a number, so "32 kg" gives 32
  // and blank text gives none.
  if (!(stream >> value)) return std::nullopt;
  return value;
}

double parse_number(std::string_view text) { return read_number(text).value_or(0.0); }

double convert_rate(double value, int32_t product_type, int32_t metric) {
  // This test comes before any scaling, so such values skip the metric conversion too.
  if (std::isnan(value) || value >= kUnconvertedFrom) return value;
  switch (product_type) {
    case kProductSeeding: {
      // Scaling precedes the unit conversion, so the 750 limit applies to the rate as written: 80
      // becomes 80000 and, when metric, 32376.
      const double seeds = value < kScaledRateLimit ? value * 1000.0 : value;
      return metric != 0 ? seeds * kHectaresPerAcre : seeds;
    }
    case kProductFluid:
    case kProductGranular:
    case kProductInsecticide: {
      // The opposite direction from seeding: 1500 becomes 1.5, while 100 stays 100 and, for a
      // metric fluid, turns into 10.6907.
      const double rate = value >= kScaledRateLimit ? value / 1000.0 : value;
      if (metric == 0) return rate;
      return product_type == kProductFluid ? rate * kGallonsPerAcreOfLitresPerHectare
                                           : rate * kPoundsPerAcreOfKilogramsPerHectare;
    }
    default:
      return value;
  }
}

}  // namespace veltrin::mapping
