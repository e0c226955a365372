list(APPEND ORV_GUI_TESTS planter_diagram/planter_diagram_layout_test.cpp planter_diagram/planter_diagram_labels_test.cpp
     planter_diagram/planter_diagram_tractor_test.cpp)
