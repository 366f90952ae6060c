// What the test programs read besides the common headers: GoogleTest and GoogleMock.
#pragma once

#include "Common.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
