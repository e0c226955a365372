// A display for the tests that build GTK widgets: the one DISPLAY names, or,
// without one, an Xvfb server of this test process, started on first use
// and ended with the process.
#pragma once

// True once GTK is initialised on a display. Call it first in the SetUp of
// a test that needs widgets and skip the test when it is false.
bool init_test_display();
