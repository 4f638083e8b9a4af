// build_fuzzer_seeds OUTDIR
// Writes the seeds of build_fuzzer into OUTDIR: the projects of the
// whole-build tests, and one of them with an object of every other kind (a
// camera, a sink, a sound source, an ornament, a light and the room's centre
// light), each against every base level. Every seed is built first: one that
// is refused or writes a level with a fault fails the run, so that the
// fuzzer never starts from projects that no longer build.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "build_harness.h"
#include "builder/build_projects.h"
#include "platform/file/safefile.h"
#include "scene/project_payload.h"

namespace {

// The "objects" project with the objects the whole-build tests leave out.
TBuildProject EveryObjectProject(const TBuildProject& objects) {
  TBuildProject b{"every-object", objects.Project, {}};
  tcuarto_list& p = b.Project;
  p.CameraCount = 2;
  p.Cameras[1] = tproject_camera{0, 1, 2, 2, 1, 0, 0};
  p.Cameras[2] = tproject_camera{1, 1, 3, 2, 1, 4, 0};  // a sink
  p.SoundCount = 1;
  p.Sounds[1] = tproject_sound{1, 2, 3, 1, 5, 1, {}};
  tcuarto& room = p.Rooms[1];
  room.OrnamentCount = 1;
  room.Ornaments[1] = tcuarto_ornament{1, 2, 2, 0, 1, 3, 0, -3, 0x00808080, 12};
  room.LightCount = 1;
  room.Lights[1] = tcuarto_light{3, 3, 2, 0x00FFC080, 20, 10, 0, 0, 1, 0};
  room.SpotLight = 1;
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: build_fuzzer_seeds OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out_dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out_dir, ec);
  std::vector<TBuildProject> projects = MakeBuildProjects();
  for (const TBuildProject& b : projects) {
    if (b.Name == "objects") {
      projects.push_back(EveryObjectProject(b));
      break;
    }
  }
  TBuildHarness harness;
  for (const TBuildProject& b : projects) {
    const std::vector<uint8_t> payload = EncodeProjectPayload(b.Project);
    for (std::size_t base = 0; base < harness.BaseCount(); ++base) {
      const std::string name = b.Name + "-" + harness.BaseName(base);
      const std::vector<uint8_t> input = BuildInput(base, payload);
      const TBuildOutcome outcome = harness.Run(input);
      if (outcome.Result != TBuildResult::Written || !outcome.Fault.empty()) {
        std::fprintf(stderr, "%s: build result %d %s\n", name.c_str(), static_cast<int>(outcome.Result),
                     outcome.Fault.c_str());
        return 1;
      }
      if (!SafeReplaceFile((out_dir / name).string(), input)) {
        std::fprintf(stderr, "%s: cannot write\n", (out_dir / name).string().c_str());
        return 1;
      }
    }
  }
  return 0;
}
