list(APPEND ORV_GUI_SOURCES planter_diagram/planter_diagram.cpp planter_diagram/planter_diagram_frames.cpp
     planter_diagram/planter_diagram_labels.cpp planter_diagram/planter_diagram_dimensions.cpp
     planter_diagram/diagram_images.cpp planter_diagram/diagram_rows.cpp planter_diagram/section_label_rows.cpp)
