#pragma once
// bone_name_id(name): a number per bone name, the same in every clip and rig of the process
// (1, 2, ... in the order names are first met; 0 is no name's). Clips note each track's number
// as they are read, so that a rig finds the bone of a track by index, frame after frame,
// instead of by its name.

#include <cstdint>
#include <string_view>

namespace engine {

uint32_t bone_name_id(std::string_view name);

}  // namespace engine
