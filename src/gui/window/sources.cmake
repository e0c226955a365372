list(APPEND ORV_GUI_SOURCES window/gui_toolkit.cpp window/display_connection.cpp window/window_manager_links.cpp
     window/window_manager.cpp
     window/screen_registry.cpp window/switch_cleanup.cpp window/gui_thread.cpp window/gui_thread_section.cpp
     window/data_jobs.cpp)
list(APPEND ORV_GUI_SOURCES window/window_screens.cpp window/screen_type_name.cpp)
