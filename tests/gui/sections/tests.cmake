list(APPEND ORV_GUI_TESTS sections/core/section_test.cpp sections/core/section_list_test.cpp
     sections/core/planter_rows_test.cpp sections/core/panel_painters_test.cpp
     sections/drives/drive_brand_labels_test.cpp sections/core/section_rows_text_test.cpp
     sections/core/boundary_file_test.cpp sections/core/row_control_conditions_test.cpp
     sections/row_control/row_control_control_plan_section_test.cpp sections/row_control/row_control_clutch_left_right_sections_test.cpp
     sections/row_control/row_control_swath_control_section_test.cpp sections/row_control/row_control_vr_section_test.cpp
     sections/row_control/row_control_map_section_test.cpp sections/core/status_section_boxes_test.cpp)
list(APPEND ORV_GUI_TESTS sections/rates/kdose_hd_control_set_points_section_test.cpp)
list(APPEND ORV_GUI_TESTS sections/rates/kdose_control_tank_section_test.cpp sections/rates/kdose_meridox_sections_test.cpp)
list(APPEND ORV_GUI_TESTS sections/rates/kdose_rate_swath_sections_test.cpp)
list(APPEND ORV_GUI_TESTS sections/rates/manual_rate_sections_test.cpp sections/row_control/refused_edits_test.cpp)
list(APPEND ORV_GUI_TESTS sections/lintrel_diagram/lintrel_module_diagram_test.cpp)
list(APPEND ORV_GUI_TESTS sections/device_status/device_status_sections_test.cpp
     sections/device_status/device_status_inputs_test.cpp)
