# The soil-map feature: its logger.
list(APPEND ORV_MAPPING_TESTS terravo/default_logger_test.cpp)
