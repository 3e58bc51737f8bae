// ContentSounds: the game's shipped sound files (content/sounds/NAME.wav), loaded by name.
//
// A missing or broken file is logged once, naming it, and gives a null clip, which every audio
// source plays as silence: a lost sound must never stop a level from loading.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace content {

class ContentSounds {
 public:
  static engine::AudioClipPtr Load(const std::string& name);
};

}  // namespace content
