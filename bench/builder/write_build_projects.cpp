// Writes the projects the whole-build tests and the pipeline benchmark use
// into a folder, with their picture, so that two builds of the program can
// be compared byte for byte (scripts/check-build-identity).
//
//   write_build_projects FOLDER
#include <cstdio>
#include <memory>
#include <string>

#include "build_projects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_build_projects FOLDER\n");
    return 1;
  }
  const std::string folder = std::string(argv[1]) + "/";
  WriteTestPicture(folder + "tex.bmp", 256, 512);
  for (TBuildProject& b : MakeBuildProjects()) {
    if (!SaveBuildProject(b.Project, folder + b.Name + ".glx")) {
      std::fprintf(stderr, "cannot write %s\n", b.Name.c_str());
      return 1;
    }
  }
  for (const int rooms : {64, 255}) {
    auto project = std::make_unique<tcuarto_list>();
    MakeLargeProject(*project, rooms);
    const std::string name = "large" + std::to_string(rooms);
    if (!SaveBuildProject(*project, folder + name + ".glx")) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
