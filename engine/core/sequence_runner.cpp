/*
 * Runs coroutines step by step and frees them once they are finished or stopped. Start and
 * ResumeDue both go through Step, which counts how deeply resumes are nested. While that count is
 * above zero, stopping only marks an entry, since destroying a coroutine that is still running is
 * undefined; the outermost call then compacts the list.
 */
#include "engine/core/sequence_runner.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {

bool IsDue(const WaitRequest& w) {
  // Checked before the kind, so even Wait(0) begun in frame 7 resumes in frame 8 at the earliest.
  if (Time::frameCount() <= w.frame) return false;
  switch (w.kind) {
    case WaitRequest::Kind::None:
    case WaitRequest::Kind::NextFrame:
      return true;
    case WaitRequest::Kind::GameTime:
      // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
      return Time::timePrecise() >= w.until - 1e-9;
    case WaitRequest::Kind::RealTime:
      return Time::realtimePrecise() >= w.until - 1e-9;
  }
  return true;
}

}  // namespace

bool SequenceRunner::Step(Entry& e) {
  ++resumeDepth_;
  e.handle.resume();
  --resumeDepth_;
  auto& promise = e.handle.promise();
  if (promise.error) {
    std::exception_ptr err = std::exchange(promise.error, nullptr);
    // Marked here because the exception skips the caller's own marking and its Compact; a later
    // Compact frees the entry.
    e.stopped = true;
    std::rethrow_exception(err);
  }
  return !e.handle.done() && !e.stopped;
}

void SequenceRunner::Start(Component* owner, Sequence seq, std::string name) {
  Sequence::Handle h = seq.Release();
  if (!h) return;
  // Listed before its first step, so that Stop or IsRunning called from within that step finds it.
  entries_.push_back(std::make_unique<Entry>(Entry{owner, std::move(name), h}));
  Entry* e = entries_.back().get();
  if (!Step(*e)) e->stopped = true;
  if (resumeDepth_ == 0) Compact();
}

void SequenceRunner::Stop(const Component* owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == owner && e->name == name) e->stopped = true;
  if (resumeDepth_ == 0) Compact();
}

void SequenceRunner::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  if (resumeDepth_ == 0) Compact();
}

bool SequenceRunner::IsRunning(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->stopped && e->owner == owner && e->name == name;
  });
}

int SequenceRunner::RunningCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void SequenceRunner::ResumeDue() {
  // Sequences started during this pass already ran their first step; they wait for a later frame.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || !IsDue(e->handle.promise().wait)) continue;
    if (!Step(*e)) e->stopped = true;
  }
  if (resumeDepth_ == 0) Compact();
}

void SequenceRunner::Compact() {
  // Stable, to keep the start order: A, B (stopped), C becomes A, C, with B moved out.
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->stopped; });
  // Move the dead entries out before destroying their frames: a frame's destructors must not
  // see a half-erased list.
  std::vector<std::unique_ptr<Entry>> doomed(std::make_move_iterator(dead),
                                             std::make_move_iterator(entries_.end()));
  entries_.erase(dead, entries_.end());
  for (auto& e : doomed) e->handle.destroy();
}

// Compacts without looking at `resumeDepth_`, so call it only while no sequence is running.
void SequenceRunner::Clear() {
  for (auto& e : entries_) e->stopped = true;
  Compact();
}

}  // namespace engine
