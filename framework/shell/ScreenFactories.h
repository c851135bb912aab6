#pragma once

#include "framework/shell/ProgramRegistry.h"

// The factory of a screen or hidden-form class built into the program; empty when the class is
// not built.
ProgramRegistry::Factory builtScreenFactory(const QString &className);
