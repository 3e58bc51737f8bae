// SequenceRunner: the scene's list of running timed sequences.
//
// Entries keep their start order. Stopping marks an entry; it is freed after the current
// resume pass, so a sequence may stop itself or others (or deactivate its own object) safely.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Component;

class SequenceRunner {
 public:
  SequenceRunner() = default;
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner() { Clear(); }

  // Takes the sequence and runs its first step at once.
  void Start(Component* owner, Sequence seq, std::string name);
  void Stop(const Component* owner, std::string_view name);
  void StopAll(const Component* owner);
  bool IsRunning(const Component* owner, std::string_view name) const;
  int RunningCount() const;
  // Resumes every sequence whose wait is over (the frame's sequence phase).
  void ResumeDue();
  void Clear();

 private:
  struct Entry {
    Component* owner;
    std::string name;
    Sequence::Handle handle;
    bool stopped = false;
  };
  // Runs one step; returns false when the entry has finished.
  bool Step(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  int resumeDepth_ = 0;
};

}  // namespace engine
