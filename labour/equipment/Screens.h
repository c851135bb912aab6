#pragma once

// The labourer equipment and certificate screens: makes their classes known to the program
// registry. Called once at start-up, before the registry is used.
void registerLabourEquipmentScreens();
