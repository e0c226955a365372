list(APPEND ORV_GUI_SOURCES keyboard/key_tables.cpp)
