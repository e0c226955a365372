list(APPEND ORV_GUI_SOURCES planter_setup/product_shown.cpp)
