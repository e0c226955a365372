/*
 * Computes the numbers that go into motor commands. A pump takes its targets either from the one
 * section its row feeds or, for the first module, from a status-weighted sum over the sections.
 * The target functions return unencoded doubles, and the speed functions then round and limit them
 * to the command field. Nothing is stored between calls; the section data must already have been
 * built, since the weights, row width and pump factor are used as given.
 */
#include "comm/periph/srm_motor_targets.h"

#include <algorithm>
#include <cmath>

#include "packets/comm_in_srm_packets.h"

namespace Comm {
namespace {

// The mean of the non-zero status values (hundredths) of rows 0 to rows - 1.
double srm_mean_row_status(std::span<const uint16_t, kSrmPlanterRows> row_status, int rows) {
  double sum = 0;
  int count = 0;
  for (int r = 0; r < std::min(rows, kSrmPlanterRows); ++r) {
    const uint16_t value = row_status[static_cast<std::size_t>(r)];
    // Rows at 0 are left out of the mean, not averaged in: values 0, 9500 and 10500 give 100.
    if (value == 0) continue;
    sum += value * 0.01;
    ++count;
  }
  return count > 0 ? sum / count : 0.0;
}

// The mean status value of the rows feeding section s; none when no row does.
bool srm_section_row_status(const SrmLiquidSections& sections, std::span<const uint16_t, kSrmPlanterRows> row_status,
                            int s, double& mean) {
  double sum = 0;
  int count = 0;
  for (std::size_t r = 0; r < sections.row_section.size(); ++r) {
    if (sections.row_section[r] != s) continue;
    // Zero rows do count here, unlike in srm_mean_row_status: a section with rows at 0 and 10000
    // has a mean of 50.
    sum += row_status[r] * 0.01;
    ++count;
  }
  if (count == 0) return false;
  mean = sum / count;
  return true;
}

}  // namespace

SrmLiquidTargets srm_row_liquid_targets(const SrmLiquidSections& sections,
                                        const ThreadComm::KDoseProductRecord& product, int row) {
  if (row < 0 || row >= kSrmPlanterRows) return {};
  const int32_t s = sections.row_section[static_cast<std::size_t>(row)];
  if (s < 0 || s >= kSrmPlanterRows) return {};
  const ThreadComm::SrmKdoseSection& section = product.sections[static_cast<std::size_t>(s)];
  // The distance is passed on as it is, without the clamp that the first module's targets get.
  return {section.rate * sections.pump_factor, section.next_rate * sections.pump_factor, section.distance_ft_x100};
}

SrmLiquidTargets srm_first_module_liquid_targets(const SrmLiquidSections& sections,
                                                 const ThreadComm::KDoseProductRecord& product,
                                                 std::span<const uint16_t, kSrmPlanterRows> row_status, int num_rows) {
  // Starting at the field's maximum means that 16383 is reported when no section has any weight.
  uint32_t nearest = kSrmMaxMotorDistance;
  for (std::size_t i = 0; i < product.sections.size(); ++i) {
    if (sections.weight[i] > 0) nearest = std::min(nearest, srm_motor_distance(product.sections[i].distance_ft_x100));
  }
  SrmLiquidTargets targets{0, 0, nearest};
  // Without a row reporting there is nothing to scale by: the pump stands.
  const double m = srm_mean_row_status(row_status, num_rows);
  // Avoids dividing by zero below; the distance to the nearest event is still returned.
  if (m == 0) return targets;
  const int count = std::clamp(sections.section_count, 0, kSrmPlanterRows);
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    double mean = 0;
    if (!(sections.weight[at] > 0) || !srm_section_row_status(sections, row_status, i, mean)) continue;
    // The status scale cancels when the sum is divided by m. With equal status on all rows, weight
    // 4 and row width 2.5, the section contributes 10 feet of width divided by the square feet per
    // acre.
    const double area = mean * sections.weight[at] * sections.row_width / kSquareFeetPerAcre;
    const ThreadComm::SrmKdoseSection& section = product.sections[at];
    targets.first += area * section.rate;
    // The second target describes the planter just after the nearest event. With events at 500 and
    // 800, only the first section changes to its next rate, and the other keeps its current one.
    targets.second += area * (srm_motor_distance(section.distance_ft_x100) <= nearest ? section.next_rate : section.rate);
  }
  targets.first /= m;
  targets.second /= m;
  return targets;
}

uint32_t srm_motor_distance(uint32_t distance) { return std::min(distance, kSrmMaxMotorDistance); }

uint32_t srm_pump_speed(double target) {
  const double speed = target * 1'000'000 + 0.5;
  if (!(speed >= 0)) return 0;  // also NaN
  // The limit is tested while the value is still a double, because converting one beyond the
  // integer's range is undefined. A target of 0.0015 becomes 1500.
  return speed >= kSrmMaxMotorSpeed ? kSrmMaxMotorSpeed : static_cast<uint32_t>(speed);
}

uint32_t srm_insecticide_speed(double rate) {
  const double speed = std::trunc(rate * 100 + 0.5);
  // Too large a rate gives 0 here, not the maximum as in srm_pump_speed: 2621.43 is stored as
  // 262143, but 3000 as 0. The negated test also turns NaN into 0.
  if (!(speed >= 0 && speed <= kSrmMaxMotorSpeed)) return 0;
  return static_cast<uint32_t>(speed);
}

}  // namespace Comm
