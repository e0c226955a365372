list(APPEND ORV_GUI_TESTS planter_setup/product_shown_test.cpp)
