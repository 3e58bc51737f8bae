#include "content/assets/content_sounds.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace content {

engine::AudioClipPtr ContentSounds::Load(const std::string& name) {
  // Failures are kept too, so a missing file is reported once rather than at every scene load.
  static std::map<std::string, engine::AudioClipPtr> loaded;
  auto it = loaded.find(name);
  if (it != loaded.end()) return it->second;
  std::string error;
  engine::AudioClipPtr clip =
      engine::AudioClip::LoadWav(engine::Paths::ContentDir() / "sounds" / (name + ".wav"), &error);
  if (!clip) engine::Log::Error("sound '" + name + "' is unavailable: " + error);
  loaded.emplace(name, clip);
  return clip;
}

}  // namespace content
