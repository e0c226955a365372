# The soil-map feature: its logger, field model and VTLML files.
list(APPEND ORV_MAPPING_TESTS terravo/default_logger_test.cpp terravo/terravo_model_test.cpp
     terravo/vtlml_writer_test.cpp)
