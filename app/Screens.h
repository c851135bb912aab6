#pragma once

// Registers the screens and hidden forms of every subsystem in the build with the program
// registry. The program calls it at start-up before the registry is used; tests that open screens
// through the registry call it too. Calling it again changes nothing.
void registerProgramScreens();
