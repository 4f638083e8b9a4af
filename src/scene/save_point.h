// The project as its file holds it: noted when a project is opened, saved or
// begun anew, and compared before the project is closed or replaced, so
// that work not saved yet is never dropped without a question.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/project.h"

class TProjectSavePoint {
 public:
  // The project as it stands now is what its file holds.
  void Take(const tcuarto_list& project);
  // Whether a save now would write other content than the file holds. What
  // is selected (the current room, object and so on) does not count: moving
  // around a project is no change to it.
  bool Differs(const tcuarto_list& project) const;

 private:
  std::vector<uint8_t> content_;
};
