/*
 * Reports a failed check on stderr, then kills the process.
 */
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* hint, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assert failed: %s\n  %s\n", file, line, condition, hint);
  // abort need not flush streams.
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
