#pragma once

// Registers the labourer attendance screens with the program registry.
void registerLabourAttendanceScreens();
