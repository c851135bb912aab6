#pragma once

// Registers the labourer overtime screens with the program registry.
void registerLabourOvertimeScreens();
