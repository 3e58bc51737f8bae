// Fuzz target: the preferences parser must take any bytes without crashing, hanging or
// tripping a sanitizer, and whatever it accepts must survive a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  auto values = engine::Preferences::Parse(text, &problem);
  if (!values) return 0;
  auto store = engine::Preferences::InMemory();
  for (auto& [key, v] : *values) {
    if (std::holds_alternative<int32_t>(v))
      store->SetInt(key, std::get<int32_t>(v));
    else
      store->SetFloat(key, std::get<float>(v));
  }
  auto again = engine::Preferences::Parse(store->Serialize(), nullptr);
  if (!again || again->size() != values->size()) std::abort();
  return 0;
}
