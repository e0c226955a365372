# The Terravo Express screen's modes, headless, on shapefiles written by the prescription tests' helper.
list(APPEND ORV_GUI_TESTS terravo/terravo_screen_modes_test.cpp
     ${PROJECT_SOURCE_DIR}/tests/geo/prescription/shapefile_fixture.cpp)
# The VTLML field of the mapping tests brings a global LatLon of the geometry tests' shapes, which would clash with
# the GUI tests' own in a unity batch.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/terravo/terravo_screen_modes_test.cpp
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND ORV_GUI_TESTS terravo/terravo_parameter_screen_test.cpp)
list(APPEND ORV_GUI_TESTS terravo/terravo_express_rates_test.cpp terravo/terravo_express_screen_test.cpp)
list(APPEND ORV_GUI_TESTS terravo/terravo_parameter_tables_test.cpp)
