list(APPEND ORV_GUI_SOURCES liquid/kdose_control_screens.cpp liquid/kdose_hd_product_setup_buttons.cpp
     liquid/kdose_product_swath_buttons.cpp liquid/meridox_target_rate_boxes.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_product_screen.cpp liquid/kdose_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_hd_product_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_hd_control_screen.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_rate_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_product_editors.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_meridox_product_setup_screen.cpp)
list(APPEND ORV_GUI_SOURCES liquid/kdose_control_panel.cpp)
