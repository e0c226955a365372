# The Terravo Express screen's modes: VTLML field files and prescription shapefiles.
list(APPEND ORV_GUI_SOURCES terravo/screen_mode.cpp terravo/vtlml_screen_mode.cpp terravo/shape_screen_mode.cpp)
list(APPEND ORV_GUI_SOURCES terravo/terravo_express_state.cpp terravo/terravo_parameter_screen.cpp)
list(APPEND ORV_GUI_SOURCES terravo/terravo_express_map.cpp terravo/terravo_express_rates.cpp terravo/terravo_express_tables.cpp
     terravo/terravo_express_screen.cpp)
list(APPEND ORV_GUI_SOURCES terravo/terravo_parameter_tables.cpp)
