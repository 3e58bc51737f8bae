/*
 * Each awaiter writes into the coroutine's promise what it waits for and the frame it began in;
 * SequenceRunner reads that to decide when to resume.
 */
#include "engine/core/sequence.h"

#include "engine/core/time.h"

namespace engine {

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  // The deadline is absolute: Wait(0.5) at game time 10 stores 10.5.
  h.promise().wait = {WaitRequest::Kind::GameTime, Time::timePrecise() + seconds,
                      Time::frameCount()};
}

void WaitRealtime::await_suspend(Sequence::Handle h) const noexcept {
  h.promise().wait = {WaitRequest::Kind::RealTime, Time::realtimePrecise() + seconds,
                      Time::frameCount()};
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  h.promise().wait = {WaitRequest::Kind::NextFrame, 0.0, Time::frameCount()};
}

}  // namespace engine
