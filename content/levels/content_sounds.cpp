/*
 * Loads a named WAV from the content folder's sounds directory, turning a failure into a warning
 * and a null clip.
 */
#include "content/levels/content_sounds.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace content {

engine::AudioClipPtr ContentSounds::Load(const std::string& name) {
  std::string problem;
  engine::AudioClipPtr clip = engine::AudioClip::LoadWav(
      engine::Paths::ContentDir() / "sounds" / (name + ".wav"), &problem);
  if (!clip) engine::Log::Warning("Sound " + name + " is missing: " + problem);
  return clip;
}

}  // namespace content
