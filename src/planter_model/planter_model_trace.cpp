// Formats the trace lines only when the logger takes debug messages.
#include "planter_model/planter_model_trace.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "logging/logger.h"
#include "logging/logging_properties.h"

namespace veltrin::planting::planter_model {
namespace {

// Touches the logging configuration first so that it outlives the logger.
veltrin::logging::Logger make_logger() {
  veltrin::logging::logging_properties();
  return veltrin::logging::Logger(kPlanterModelLoggerName);
}

veltrin::logging::Logger& logger() {
  // Built on the first trace call, and only once even if several threads arrive together, as the
  // language guarantees for a local static.
  static veltrin::logging::Logger named = make_logger();
  return named;
}

// The attribute lets the compiler check the arguments against the format: the format is parameter
// 2 and the values start at 3.
__attribute__((format(printf, 2, 3))) void write_trace(int line, const char* format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  // Longer text is cut to 255 characters plus the terminator, never written past the buffer.
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // The line comes from the caller because __LINE__ written here would give the same number for
  // every trace.
  logger().log(kPlanterModelTraceLevel, std::string(text), __FILE__, line);
}

// Asked first by each trace function, so a disabled trace costs no formatting.
bool tracing() { return logger().isEnabledFor(kPlanterModelTraceLevel); }

}  // namespace

void trace_track_pivot(int32_t type, bool gap, float parent_heading, float hitch_angle, float new_heading,
                       float heading, uint32_t parent_x, uint32_t parent_y, uint32_t previous_x, uint32_t previous_y) {
  if (!tracing()) return;
  // The gap flag prints as 1 or 0, then four headings and angles in degrees with two decimals,
  // then the parent's and the previous map point as unsigned integers.
  write_trace(__LINE__, "Model pivot (%d) %d,%.2f,%.2f,%.2f,%.2f,%u,%u,%u,%u", static_cast<int>(type), gap ? 1 : 0,
              parent_heading, hitch_angle, new_heading, heading, parent_x, parent_y, previous_x, previous_y);
}

void trace_turn_pivot(int32_t type, float angle_a, float angle_b, float hitch_angle, float radius, float parent_x,
                      float arm) {
  if (!tracing()) return;
  // The labels are shorter than the parameters: t is hitch_angle, r is radius, refx is parent_x
  // and x is arm.
  write_trace(__LINE__, "Model pivot (%d) a,b,t,r,refx,x = %.2f,%.2f,%.2f,%.2f,%.2f,%.2f", static_cast<int>(type),
              angle_a, angle_b, hitch_angle, radius, parent_x, arm);
}

void trace_heading_smoothing(int32_t type, float parent_heading, float candidate, float previous_heading,
                             float weighted, float weight, float speed) {
  if (!tracing()) return;
  // Here ref is parent_heading, new is candidate and old is previous_heading; the values must stay
  // in the order of the labels.
  write_trace(__LINE__, "Model pivot (%d) ref,new,old,weighted,weight,speed = %.2f,%.2f,%.2f,%.2f,%.2f,%.2f",
              static_cast<int>(type), parent_heading, candidate, previous_heading, weighted, weight, speed);
}

}  // namespace veltrin::planting::planter_model
