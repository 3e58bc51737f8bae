// Fuzz target: the ride file loader must take any bytes without crashing, hanging or tripping
// a sanitizer, and whatever it accepts must encode to a file that loads again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/ride/ride_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<RideRecording> ride = RideFile::Decode(bytes, nullptr);
  if (!ride) return 0;
  // Every pose of an accepted ride can be asked for, before, inside and after it.
  for (float t : {-1.0f, 0.0f, ride->duration() * 0.5f, ride->duration() + 1.0f}) ride->PoseAt(t);
  const std::optional<RideRecording> again = RideFile::Decode(RideFile::Encode(*ride), nullptr);
  if (!again || again->samples().size() != ride->samples().size() || again->level != ride->level ||
      again->finished != ride->finished)
    std::abort();
  return 0;
}
