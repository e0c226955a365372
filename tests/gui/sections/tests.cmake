list(APPEND ORV_GUI_TESTS sections/section_test.cpp sections/section_list_test.cpp sections/planter_rows_test.cpp
     sections/panel_painters_test.cpp sections/drive_brand_labels_test.cpp sections/section_rows_text_test.cpp
     sections/boundary_file_test.cpp sections/row_control_conditions_test.cpp sections/control_plan_section_test.cpp
     sections/clutch_sections_test.cpp sections/swath_control_section_test.cpp
     sections/population_control_section_test.cpp sections/row_control_map_section_test.cpp
     sections/status_section_boxes_test.cpp)
list(APPEND ORV_GUI_TESTS sections/kdose_set_points_section_test.cpp)
list(APPEND ORV_GUI_TESTS sections/kdose_tank_section_test.cpp sections/kdose_meridox_sections_test.cpp)
list(APPEND ORV_GUI_TESTS sections/kdose_rate_swath_sections_test.cpp)
list(APPEND ORV_GUI_TESTS sections/manual_rate_sections_test.cpp sections/refused_edits_test.cpp)
list(APPEND ORV_GUI_TESTS sections/lintrel_module_diagram_test.cpp)
list(APPEND ORV_GUI_TESTS sections/device_status_sections_test.cpp sections/device_status_inputs_test.cpp)
