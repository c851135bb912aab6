#pragma once

// The attendance screens and their hidden forms: makes their classes known to the program registry. Called once at
// start-up, before the registry is used.
void registerAttendanceScreens();
