# The files the prescription and plantable maps are read from; shapefiles
# are made by the geo suites' helper.
list(APPEND ORV_MAPPING_TESTS maps/field_script_path_test.cpp maps/fendrix_map_test.cpp maps/check_strip_text_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/geo/prescription/shapefile_fixture.cpp)
