// Project files from untrusted bytes: a load either refuses the file or gives
// a project that writes back to a payload reading back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "foundation/message.h"
#include "scene/project_file.h"
#include "scene/project_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    SetPlainMessageHandler([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  auto project = std::make_unique<tcuarto_list>();
  project->NeighbourRoom = 7;
  if (LoadProjectFromBytes(*project, std::span<const uint8_t>(data, size)) != 0) {
    if (project->NeighbourRoom != 7) std::abort();  // a refused file changed the project
    return 0;
  }
  const std::vector<uint8_t> payload = EncodeProjectPayload(*project);
  auto again = std::make_unique<tcuarto_list>();
  if (DecodeProjectPayload(payload, *again) != TProjectDecode::Ok) std::abort();
  if (EncodeProjectPayload(*again) != payload) std::abort();
  return 0;
}
