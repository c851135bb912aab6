#pragma once

// Registers the labourers' monthly screens with the program registry.
void registerLabourMonthlyScreens();
