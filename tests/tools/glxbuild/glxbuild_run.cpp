/*
 * Runs glxbuild as a child process with its standard output and error sent to files in the test
 * folder, waits for it, then reads both back into a TRun. RunGlxbuild fills in the program the
 * build made, and RunGlxbuildAt spawns whatever path it is given. GlxbuildFolder's SetUp writes
 * the picture and project that its Args then names on the command line.
 */
#include "glxbuild_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "build_projects.h"

extern char** environ;

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TRun RunGlxbuild(const TTestFolder& folder, const std::vector<std::string>& args, const std::string& cwd,
                 const std::vector<std::string>& prefix) {
  return RunGlxbuildAt(GLXBUILD_PROGRAM, folder, args, cwd, prefix);
}

TRun RunGlxbuildAt(const std::string& program, const TTestFolder& folder, const std::vector<std::string>& args,
                   const std::string& cwd, const std::vector<std::string>& prefix) {
  // The prefix words go first, so raw[0] is the program spawned. posix_spawn does not search PATH,
  // so that first word needs a full path.
  std::vector<std::string> argv = prefix;
  argv.push_back(program);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  // raw holds pointers into argv's strings, so argv must outlive the spawn.
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  const std::string out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both files are truncated on each run, so each TRun sees only its own run's output.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  TRun run;
  if (posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ) == 0) {
    int status = 0;
    // Code stays -1 when the spawn or wait fails, or when the child ends by a signal.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.Code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::istringstream lines(ReadText(out));
  // getline drops each newline, while Err keeps the text whole, newlines included.
  for (std::string line; std::getline(lines, line);) run.Out.push_back(line);
  run.Err = ReadText(err);
  return run;
}

void GlxbuildFolder::SetUp() {
  WriteTestPicture(folder.File("tex.bmp"), 256, 256);
  TBuildProject b = std::move(MakeBuildProjects()[0]);
  project = folder.File("p.glx");
  ASSERT_TRUE(SaveBuildProject(b.Project, project));
}

std::vector<std::string> GlxbuildFolder::Args(const std::string& base, std::initializer_list<std::string> extra,
                                              const std::string& out) const {
  // Order: base, picture, the extras, then the project and out last.
  std::vector<std::string> a{"--base", base, "--texture", folder.File("tex.bmp")};
  a.insert(a.end(), extra);
  a.push_back(project);
  a.push_back(out);
  return a;
}
