// Build Level on project payloads from untrusted bytes: the first byte picks
// a synthesized base level, the rest is a project payload. A payload that
// reads as a project is built into memory; a level written must read back
// whole, keep the rules of every built level and write again to the same
// bytes, and no build may leave its arrays behind or write when it refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "build_harness.h"
#include "foundation/message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    SetPlainMessageHandler([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  // Made once: its base levels live in a temporary folder that its
  // destructor removes when the run ends.
  static TBuildHarness harness;
  const TBuildOutcome outcome = harness.Run(std::span<const uint8_t>(data, size));
  if (!outcome.Fault.empty()) {
    std::fprintf(stderr, "build fault: %s\n", outcome.Fault.c_str());
    std::abort();
  }
  return 0;
}
