// The adaptation of freshly loaded display settings to the file version
// they were written by.
#pragma once

// Adapts display_config after a load of a file of version
// major.minor.patch (2.0.0 when the file names none): default layouts
// below 3.50.99; Velocity in slot 14 of every layout but the test stand's
// and the Map instead of DUVQuad in slot 3; end-of-pass summary off below
// 4.6.27; the new pivot model below 8.51.69; and, when the calling thread's
// planter configuration drives a liquid or granular product, the LNLiquid
// tile at its home slots. Saves nothing; takes display_config_mutex.
void upgrade_display_config(int major, int minor, int patch);
