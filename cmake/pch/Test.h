// Precompiled for the test programs and their support code (compiled with the tests' own
// options): Widgets.h and the test framework, the heaviest header a test unit includes. Not
// QtTest: its headers change with the Qt modules a program links (QT_WIDGETS_LIB and the like),
// which differ from one test program to the next.
#pragma once

#include "cmake/pch/Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
