// The named loggers of the map library, the program's level numbers it logs
// at (1 fatal, 4 info, 5 debug, 6 trace), and the source names its records
// carry.
#pragma once

#include <sstream>

#include "logging/logger.h"

namespace veltrin::mapping {

inline constexpr unsigned kMapFatal = 1;
inline constexpr unsigned kMapInfo = 4;
inline constexpr unsigned kMapDebug = 5;
inline constexpr unsigned kMapTrace = 6;

inline constexpr char kShapeFileSource[] = "../src/ShapeFile";
inline constexpr char kPolygonSource[] = "../src/Polygon";
inline constexpr char kMmapFileSource[] = "../src/mmap_file";
inline constexpr char kIndexTableSource[] = "../src/IndexTable";
inline constexpr char kPrescriptionAttributesSource[] = "../src/PrescriptionAttributes";

inline veltrin::logging::Logger& tilemap_logger() {
  static veltrin::logging::Logger logger("veltrin.mapping.tilemap");
  return logger;
}

inline veltrin::logging::Logger& shapefile_logger() {
  static veltrin::logging::Logger logger("veltrin.mapping.shapefile");
  return logger;
}

inline veltrin::logging::Logger& polygon_logger() {
  static veltrin::logging::Logger logger("veltrin.mapping.polygon");
  return logger;
}

}  // namespace veltrin::mapping

// Like VLOG, with the source and line of the record given by the caller.
#define GEO_LOG_AT(logger, level, source, line, message)             \
  do {                                                               \
    if ((logger).isEnabledFor(level)) {                              \
      std::ostringstream geo_log_message_;                           \
      geo_log_message_ << message;                                   \
      (logger).log(level, geo_log_message_.str(), source, line);     \
    }                                                                \
  } while (0)
