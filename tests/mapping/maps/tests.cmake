# The prescription and plantable maps, the files they are read from and the
# Fendrix script's assignment, and the VTLML reader; VTLML files are
# written by vtlml_fixture.h and shapefiles by the geo suites'
# helper (the tile file helpers come with the I/O suites).
list(APPEND ORV_MAPPING_TESTS maps/fendrix_map_test.cpp maps/check_strip_text_test.cpp
  maps/fendrix_assignment_test.cpp maps/attribute_channels_test.cpp maps/prescription_map_test.cpp maps/plantable_map_test.cpp
  maps/vtlml_parser_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/geo/prescription/shapefile_fixture.cpp)
