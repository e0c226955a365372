#include "config/values/value_utils.h"

#include <cinttypes>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/text/values/number_parse.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

constexpr double kLitresPerHectarePerGallonPerAcre = 9.353957176208496;
constexpr double kKilogramsPerHectarePerPoundPerAcre = 1.1208699941635132;
constexpr double kHectaresPerAcre = 0.404685642;

bool parse_number_in_range(std::string_view text, double minimum, double maximum, double* value) {
  bool ok = false;
  const double parsed = parse_double(text, &ok);
  if (!ok || parsed < minimum || parsed > maximum) return false;
  *value = parsed;
  return true;
}

bool is_product_drive(int drive_kind) {
  return drive_kind == DriveSection::VR_DRIVE_STATE_FLUID || drive_kind == DriveSection::VR_DRIVE_STATE_GRANULAR;
}

}  // namespace

bool parse_double_in_range(double* target, std::string_view text, double minimum, double maximum) {
  return parse_number_in_range(text, minimum, maximum, target);
}

bool parse_float_in_range(float* target, std::string_view text, double minimum, double maximum) {
  double value = 0.0;
  if (!parse_number_in_range(text, minimum, maximum, &value)) return false;
  *target = static_cast<float>(value);
  return true;
}

bool parse_byte_in_range(uint8_t* target, std::string_view text, int minimum, int maximum) {
  bool ok = false;
  const int64_t value = parse_int(text, &ok);
  if (!ok || value < minimum || value > maximum || value < 0 || value > UINT8_MAX) return false;
  *target = static_cast<uint8_t>(value);
  return true;
}

void print_double(std::FILE* file, int decimals, double value) { std::fprintf(file, "%.*f", decimals, value); }

void print_float(std::FILE* file, int decimals, float value) {
  std::fprintf(file, "%.*f", decimals, static_cast<double>(value));
}

void print_fixed_text(std::FILE* file, std::span<const char> field) {
  const void* end = std::memchr(field.data(), '\0', field.size());
  const std::size_t length =
      end == nullptr ? field.size() : static_cast<std::size_t>(static_cast<const char*>(end) - field.data());
  std::fwrite(field.data(), 1, length, file);
}

void print_int64(std::FILE* file, int64_t value) { std::fprintf(file, "%" PRId64, value); }

void copy_fixed_text(std::span<char> field, std::string_view text) {
  if (field.empty()) return;
  const std::size_t length = std::min(text.size(), field.size() - 1);
  std::memcpy(field.data(), text.data(), length);
  field[length] = '\0';
}

double rate_to_metric(int drive_kind, double imperial_rate) {
  switch (drive_kind) {
    case DriveSection::VR_DRIVE_STATE_FLUID:
      return imperial_rate * kLitresPerHectarePerGallonPerAcre;
    case DriveSection::VR_DRIVE_STATE_GRANULAR:
      return imperial_rate * kKilogramsPerHectarePerPoundPerAcre;
    case DriveSection::VR_DRIVE_STATE_SEEDING:
      return imperial_rate / kHectaresPerAcre;
    default:
      return 0.0;
  }
}

double rate_from_metric(int drive_kind, double metric_rate) {
  switch (drive_kind) {
    case DriveSection::VR_DRIVE_STATE_FLUID:
      return metric_rate / kLitresPerHectarePerGallonPerAcre;
    case DriveSection::VR_DRIVE_STATE_GRANULAR:
      return metric_rate / kKilogramsPerHectarePerPoundPerAcre;
    case DriveSection::VR_DRIVE_STATE_SEEDING:
      return metric_rate * kHectaresPerAcre;
    default:
      return 0.0;
  }
}

bool rate_is_valid(int drive_kind, double imperial_rate) {
  const double maximum = is_product_drive(drive_kind) ? 500.0 : 1000000.0;
  return imperial_rate >= 0.0 && imperial_rate <= maximum;
}

double rate_default(int drive_kind) { return is_product_drive(drive_kind) ? 5.0 : 32000.0; }

}  // namespace veltrin::config
