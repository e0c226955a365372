list(APPEND ORV_GUI_SOURCES sections/section.cpp sections/section_list.cpp sections/planter_rows.cpp
     sections/panel_painters.cpp sections/drive_brand_labels.cpp sections/drive_motor_section.cpp
     sections/section_rows_text.cpp sections/boundary_file.cpp sections/row_control_conditions.cpp
     sections/control_plan_section.cpp sections/clutch_sections.cpp sections/swath_control_section.cpp
     sections/swath_sections_producer.cpp sections/message_popup.cpp
     sections/population_control_section.cpp sections/row_control_map_section.cpp
     sections/lintrel_krotor_control_producer.cpp sections/status_section_boxes.cpp
     sections/control_panel_screen.cpp)
list(APPEND ORV_GUI_SOURCES sections/kdose_section_support.cpp sections/kdose_set_points_section.cpp
     sections/section_commands.cpp)
list(APPEND ORV_GUI_SOURCES sections/kdose_tank_section.cpp sections/kdose_meridox_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/kdose_rate_swath_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/kdose_control_producers.cpp)
list(APPEND ORV_GUI_SOURCES sections/manual_rate_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/custom_output_sections.cpp sections/lintrel_module_diagram.cpp
     sections/lintrel_harness_picture.cpp sections/lintrel_diagram_painters.cpp
     sections/lintrel_module_readings.cpp sections/lintrel_motor_panels.cpp sections/lintrel_timing_panels.cpp
     sections/lintrel_text_page.cpp)
list(APPEND ORV_GUI_SOURCES sections/counter_texts.cpp sections/counter_status.cpp sections/field_counter_status.cpp)
list(APPEND ORV_GUI_SOURCES sections/framed_section_screen.cpp)
list(APPEND ORV_GUI_SOURCES sections/serial_motor_section.cpp sections/motor_section_producer.cpp)
list(APPEND ORV_GUI_SOURCES sections/switch_toggle_sections.cpp sections/firmer_pin_sections.cpp)
list(APPEND ORV_GUI_SOURCES sections/device_status_inputs.cpp sections/device_status_boxes.cpp
     sections/display_status_producers.cpp sections/connector_status.cpp sections/cab_module_status.cpp
     sections/service_module_status.cpp sections/row_module_status.cpp)
list(APPEND ORV_GUI_SOURCES sections/tessik_connector_status_drawer.cpp)
list(APPEND ORV_GUI_SOURCES sections/seed_counter_section.cpp)
list(APPEND ORV_GUI_SOURCES sections/clutch_sections_list.cpp)
