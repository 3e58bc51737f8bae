// Which build this is, for the few choices that differ between the desktop game and the page
// (a setting only the page can act on). Everything else is the same code in both.
#pragma once

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserBuild = true;
#else
inline constexpr bool kBrowserBuild = false;
#endif

}  // namespace engine
