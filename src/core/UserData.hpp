#pragma once

// The save record and the clothing records are defined with the save files.
#include "core/save/ClothingItem.hpp"
#include "core/save/ClothingState.hpp"
#include "core/save/SecureData.hpp"
#include "core/save/UserData.hpp"
