/*
 * Copies the source's local position once per late update.
 */
#include "content/menu/match_local_position.h"

namespace content {

void MatchLocalPosition::LateUpdate() {
  if (source) transform()->SetLocalPosition(source->transform()->localPosition());
}

}  // namespace content
