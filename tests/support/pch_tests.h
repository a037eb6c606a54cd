#pragma once
// Precompiled headers of the test programs: the window areas' set, GoogleTest and Qt Test.
#include "pch_widgets.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
