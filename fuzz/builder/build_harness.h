// Build Level in process, for the build fuzzer and its seed writer: one small
// synthesized base level of each version code, opened as the editor opens a
// base level, and a texture picture made in memory. The first build step,
// which packs the object textures and the picture whatever the project, runs
// once per base level when the harness is made. Each input is then built as
// a later build in the editor is, from a fresh copy of its base level, into
// memory (no level file is written), and the level written is read back and
// checked.
//
// An input is one byte choosing the base level (its value modulo the number
// of bases) followed by a project payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "builder/build_host.h"

struct TBuildOutcome {
  bool Decoded = false;  // the payload read as a project; nothing was built otherwise
  TBuildResult Result = TBuildResult::Refused;
  // What the build broke: a level written that does not read back whole or
  // breaks a rule every built level keeps, bytes from a build that did not
  // write, build arrays left behind. Empty when nothing is wrong.
  std::string Fault;
};

class TBuildHarness {
 public:
  // Makes the base levels in a temporary folder (removed again by the
  // destructor) and opens them. Throws std::runtime_error when a base level
  // cannot be made or opened.
  TBuildHarness();
  ~TBuildHarness();
  TBuildHarness(const TBuildHarness&) = delete;
  TBuildHarness& operator=(const TBuildHarness&) = delete;

  std::size_t BaseCount() const { return bases_.size(); }
  // The base level's file name, e.g. "base.tr4".
  std::string BaseName(std::size_t base) const;

  TBuildOutcome Run(std::span<const uint8_t> input);

 private:
  struct TBase;
  struct TFolder;
  std::unique_ptr<TFolder> folder_;
  std::vector<std::unique_ptr<TBase>> bases_;
};

// The input that builds the payload against base level `base`.
std::vector<uint8_t> BuildInput(std::size_t base, std::span<const uint8_t> payload);
