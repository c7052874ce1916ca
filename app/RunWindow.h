#pragma once
// The runs that need the SDL backend: the game window, offscreen screenshots, the real font for
// scripted runs. Built only with the SDL backend (RUINCITY_HAVE_SDL).
#include "app/AppOptions.h"

#include <string>

namespace app {

// The window (or, with --screenshot, an offscreen frame) with the game; the options name the data
// and user folders and the language already.
int RunWindow(const AppOptions& options);
// Log file of a windowed run without --user-dir (under the XDG state folder on Linux).
std::string DefaultLogFile();

}  // namespace app
