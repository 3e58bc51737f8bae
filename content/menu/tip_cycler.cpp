/*
 * Picks the tip from the time since the scene loaded.
 */
#include "content/menu/tip_cycler.h"

#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace content {

void TipCycler::Update() {
  if (!text || tips.empty() || period <= 0.0f) return;
  // With 3 tips of 2.5 s, 8 s gives 3 % 3, the first again.
  auto index = static_cast<size_t>(engine::Time::timeSinceLevelLoad() / period) % tips.size();
  text->text = tips[index];
}

}  // namespace content
