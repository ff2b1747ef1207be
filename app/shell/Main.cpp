/*
 * wxIMPLEMENT_APP makes CMelvoraApp the program's application object and entry point.
 */
#include "shell/MelvoraApp.h"

wxIMPLEMENT_APP(CMelvoraApp);
