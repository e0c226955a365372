list(APPEND ORV_GUI_SOURCES sections/core/section.cpp sections/core/section_list.cpp sections/core/planter_rows.cpp
     sections/core/panel_painters.cpp sections/drives/drive_brand_labels.cpp sections/drives/drive_motor_section.cpp
     sections/core/section_rows_text.cpp sections/core/boundary_file.cpp sections/core/row_control_conditions.cpp
     sections/row_control/row_control_control_plan_section.cpp sections/row_control/row_control_clutch_left_right_sections.cpp
     sections/row_control/row_control_swath_control_section.cpp sections/row_control/row_control_swath_sections_producer.cpp
     sections/core/message_popup.cpp sections/row_control/row_control_vr_section.cpp
     sections/row_control/row_control_map_section.cpp sections/row_control/lintrel_krotor_control_sections_producer.cpp
     sections/core/status_section_boxes.cpp sections/core/control_panel_screen.cpp)
list(APPEND ORV_GUI_SOURCES sections/core/kdose_section_support.cpp sections/rates/kdose_hd_control_set_points_section.cpp
     sections/core/section_commands.cpp)
list(APPEND ORV_GUI_SOURCES sections/rates/kdose_control_tank_section.cpp sections/rates/kdose_meridox_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/rates/kdose_rate_swath_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/row_control/kdose_control_producers.cpp)
list(APPEND ORV_GUI_SOURCES sections/rates/manual_rate_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/service/custom_output_sections.cpp
     sections/lintrel_diagram/lintrel_module_diagram.cpp sections/lintrel_diagram/lintrel_harness_picture.cpp
     sections/lintrel_diagram/lintrel_diagram_painters.cpp sections/lintrel_diagram/lintrel_module_readings.cpp
     sections/lintrel_diagram/lintrel_motor_panels.cpp sections/lintrel_diagram/lintrel_timing_panels.cpp
     sections/lintrel_diagram/lintrel_text_page.cpp)
list(APPEND ORV_GUI_SOURCES sections/service/counter_texts.cpp sections/service/counter_status.cpp
     sections/service/field_counter_status.cpp)
list(APPEND ORV_GUI_SOURCES sections/core/framed_section_screen.cpp)
list(APPEND ORV_GUI_SOURCES sections/drives/serial_motor_section.cpp sections/drives/motor_section_producer.cpp)
list(APPEND ORV_GUI_SOURCES sections/service/switch_toggle_sections.cpp sections/service/firmer_pin_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/device_status/device_status_inputs.cpp
     sections/device_status/device_status_boxes.cpp sections/device_status/display_status_producers.cpp
     sections/device_status/connector_status.cpp sections/device_status/cab_module_status.cpp
     sections/device_status/service_module_status.cpp sections/device_status/row_module_status.cpp)
list(APPEND ORV_GUI_SOURCES sections/device_status/tessik_connector_status_drawer.cpp)
list(APPEND ORV_GUI_SOURCES sections/service/seed_counter_section.cpp)
list(APPEND ORV_GUI_SOURCES sections/row_control/clutch_sections_list.cpp)
