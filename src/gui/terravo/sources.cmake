# The Terravo Express screen's modes: VTLML field files and prescription shapefiles.
list(APPEND ORV_GUI_SOURCES terravo/screen_mode.cpp terravo/vtlml_screen_mode.cpp terravo/shape_screen_mode.cpp)
