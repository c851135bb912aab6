#pragma once

// The screens of the web applications: makes their classes known to the program registry. Called
// once at start-up, before the registry is used.
void registerLabourApplicantScreens();
