# The soil-map feature: its logger.
list(APPEND ORV_MAPPING_SOURCES terravo/logging/logger.cpp terravo/logging/default_logger.cpp)
