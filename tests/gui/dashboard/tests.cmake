list(APPEND ORV_GUI_TESTS dashboard/dashboard_button_test.cpp dashboard/dashboard_tiles_test.cpp
     dashboard/dashboard_button_collection_test.cpp)
