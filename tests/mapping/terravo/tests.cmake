# The soil-map feature: its logger and its field model.
list(APPEND ORV_MAPPING_TESTS terravo/default_logger_test.cpp terravo/terravo_model_test.cpp)
