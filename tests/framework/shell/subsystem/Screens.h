#pragma once

// Registers the test-only subsystem's screen with the program registry.
void registerTestSubsystemScreens();
