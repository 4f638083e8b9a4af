/*
 * Encodes the project with a blank selection and compares later encodings byte for byte.
 */
#include "scene/save_point.h"

#include "scene/project_payload.h"

void TProjectSavePoint::Take(const tcuarto_list& project) {
  content_ = EncodeProjectPayload(project, TPayloadSelection::Blank);
}

bool TProjectSavePoint::Differs(const tcuarto_list& project) const {
  return EncodeProjectPayload(project, TPayloadSelection::Blank) != content_;
}
