// RR_ASSERT(condition, hint): stops a debug build at a programmer's error, such as using a
// reference whose object was destroyed, adding components in the wrong order or calling a
// frame hook outside its phase. The hint tells the caller what to do about it, so a failure
// reads as advice rather than a bare condition:
//   RR_ASSERT(target, "this Ref's object was destroyed: test the Ref with `if (ref)` first");
// Debug and sanitizer builds check; release builds (NDEBUG) compile the check out entirely, so
// the condition must have no effect the program relies on. Errors a player or a file can cause
// are never asserted: those are reported and handled.
#pragma once

namespace engine {

// Prints the failed condition, the hint and where, then aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* hint, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define RR_ASSERT(condition, hint) ((void)0)
#else
#define RR_ASSERT(condition, hint) \
  ((condition) ? (void)0 : ::engine::AssertFailed(#condition, hint, __FILE__, __LINE__))
#endif
