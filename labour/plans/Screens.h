#pragma once

// Registers the labourers' work plan screens with the program registry.
void registerLabourPlanScreens();
