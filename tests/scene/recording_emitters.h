// View emitters for tests of the scene's update: each records its call and
// puts one triangle tagged with the room into the slot it draws into.
#pragma once

#include <string>
#include <vector>

namespace scene_test {

std::vector<std::string>& Calls();

}  // namespace scene_test
