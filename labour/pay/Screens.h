#pragma once

// Registers the labourer and part-time pay screens with the program registry.
void registerLabourPayScreens();
