# The soil-map feature: its logger and its field model.
list(APPEND ORV_MAPPING_SOURCES terravo/logging/logger.cpp terravo/logging/default_logger.cpp)
list(APPEND ORV_MAPPING_SOURCES terravo/model/rx_prod.cpp terravo/model/rx_attribute.cpp terravo/model/rx_zone.cpp
     terravo/model/rx.cpp terravo/model/vtlml/map_unit.cpp terravo/model/vtlml/soil_prod_modes.cpp
     terravo/model/vtlml/soil_type_rx_attribute.cpp terravo/model/vtlml/vtlml_zone.cpp
     terravo/model/vtlml/vtlml_field.cpp)
# Its VTLML files.
list(APPEND ORV_MAPPING_SOURCES terravo/persistence/vtlml/vtlml_text.cpp terravo/persistence/vtlml/vtlml_writer.cpp)
list(APPEND ORV_MAPPING_SOURCES terravo/xmlparser/tag_value_container.cpp terravo/xmlparser/mapper.cpp
     terravo/xmlparser/xml_parser.cpp terravo/vtlml/vtlml_numbers.cpp terravo/vtlml/vtlml_mappers.cpp
     terravo/vtlml/schema_mapper.cpp terravo/persistence/vtlml/vtlml_reader.cpp)
# Its shapefile layer.
list(APPEND ORV_MAPPING_SOURCES terravo/shapefile/shape_object.cpp terravo/shapefile/shape_poly.cpp
     terravo/shapefile/shape_poly_handler.cpp terravo/shapefile/shape_file.cpp terravo/shapefile/db_file.cpp)
# Prescription shapefiles.
list(APPEND ORV_MAPPING_SOURCES terravo/model/shape/rx_shape_attribute.cpp terravo/model/shape/rx_shape_zone.cpp
     terravo/persistence/shape/shape_rate_text.cpp terravo/persistence/shape/terravo_shape_file_reader.cpp
     terravo/persistence/shape/terravo_shape_file_updater.cpp)
# Soil-survey tables.
list(APPEND ORV_MAPPING_SOURCES terravo/file_parser/row.cpp terravo/file_parser/query.cpp
     terravo/file_parser/query_runner.cpp terravo/file_parser/wanted_cells.cpp
     terravo/usda/dao/usda_dao.cpp)
# Polygons between the geometry layer, the field-map side and the GUI.
list(APPEND ORV_MAPPING_SOURCES terravo/gps_adaptor/gps_multipart_poly_wrapper.cpp
     terravo/gps_adaptor/multipart_poly_wrapper.cpp terravo/gps_adaptor/multipart_poly_handler.cpp
     terravo/gps_adaptor/gui_result_post.cpp)
# Soil-map field creation.
list(APPEND ORV_MAPPING_SOURCES terravo/usda/clipping_shape_poly_handler.cpp terravo/usda/soil_survey_files.cpp
     terravo/usda/field_factory.cpp terravo/usda/soil_survey_data_set.cpp terravo/usda/soil_survey_browser.cpp
     terravo/usda/soil_survey_runnables.cpp)
