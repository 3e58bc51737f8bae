// ContentSounds: the game's shipped sounds (content/sounds/*.wav) by name, loaded once and
// shared. A sound that cannot be read is logged once with the file and the reason, and comes
// back empty, so a scene still builds and plays on without it.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace content {

class ContentSounds {
 public:
  ContentSounds() = delete;

  // "click" reads <content folder>/sounds/click.wav. Returns nullptr when it cannot be read.
  static engine::AudioClipPtr Load(const std::string& name);
};

}  // namespace content
