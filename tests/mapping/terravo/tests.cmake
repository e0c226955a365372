# The soil-map feature: its logger, field model, XML object mapper and VTLML files.
list(APPEND ORV_MAPPING_TESTS terravo/default_logger_test.cpp terravo/terravo_model_test.cpp
     terravo/vtlml_writer_test.cpp terravo/xml_parser_test.cpp terravo/vtlml_reader_test.cpp
     terravo/shapefile_layer_test.cpp terravo/terravo_shape_file_test.cpp terravo/ogr_shapefile.cpp
     terravo/soil_survey_tables_test.cpp terravo/gps_adaptor_test.cpp terravo/clipping_shape_poly_handler_test.cpp
     terravo/soil_survey_files_test.cpp terravo/field_factory_test.cpp
     terravo/soil_survey_data_sets_test.cpp)
