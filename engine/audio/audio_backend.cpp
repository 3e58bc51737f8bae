/*
 * Both functions look for the back end among the Runtime's systems first, so whichever is
 * registered first stays.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

AudioBackend* AudioBackend::Current() {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  if (auto* backend = rt->GetSystem<AudioBackend>()) return backend;
  // This fills the slot for good: a later Install gets the silent back end returned.
  return &Install(*rt, std::make_unique<SilentAudioBackend>());
}

AudioBackend& AudioBackend::Install(Runtime& runtime, std::unique_ptr<AudioBackend> backend) {
  if (auto* existing = runtime.GetSystem<AudioBackend>()) {
    Log::Warning("audio: keeping the " + std::string(existing->name()) + " back end, not " +
                 std::string(backend->name()));
    // The rejected back end is destroyed with its unique_ptr, so callers must use the returned
    // reference.
    return *existing;
  }
  return runtime.AddSystem<AudioBackend>(std::move(backend));
}

}  // namespace engine
