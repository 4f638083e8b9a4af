/*
 * Defines the open project and estimates its heap use from vector capacities, so reserved but
 * unused slots are counted too.
 */
#include "scene/project.h"

tcuarto_list Project;

std::size_t ProjectMemorySize(const tcuarto_list& project) {
  std::size_t bytes = sizeof(tcuarto_list);
  bytes += project.Rooms.capacity() * sizeof(tcuarto);
  for (const tcuarto& room : project.Rooms) {
    bytes += room.Sectors.capacity() * sizeof(std::vector<tcuarto_sector>);
    for (const auto& column : room.Sectors) bytes += column.capacity() * sizeof(tcuarto_sector);
  }
  bytes += project.Triggers.capacity() * sizeof(tproject_trigger);
  return bytes;
}
