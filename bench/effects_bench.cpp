// Per-frame costs of the effects models: particle simulation, the IK pass and the mixer.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/fx/particle_system.h"

using namespace engine;

namespace {

// A system emitting fast enough to hold about `live` particles, already filled.
void ParticleFrame(benchmark::State& state) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  auto* ps = rt.activeScene()->CreateObject("smoke")->AddComponent<ParticleSystem>();
  const int live = static_cast<int>(state.range(0));
  // Live count settles at rate times lifetime, so the rate is half the target: for 1000 particles,
  // 500 a second over 2 seconds.
  ps->startLifetime = 2.0f;
  ps->emission.rateOverTime = live / 2.0f;
  // Twice the expected count, so the cap does not cut emission short and lower the load being
  // measured.
  ps->maxParticles = live * 2;
  ps->gravityModifier = 0.2f;
  // Simulates one whole lifetime before timing, so the first measured frame already carries the
  // full population.
  ps->Simulate(2.0f, false, true);
  for (auto _ : state) {
    ps->Simulate(1.0f / 60.0f, false, false);
    benchmark::DoNotOptimize(ps->particles().data());
  }
  // Reports the count actually reached, since the argument is only a target.
  state.counters["particles"] = ps->particleCount();
}
BENCHMARK(ParticleFrame)->Arg(100)->Arg(1000)->Arg(5000);

// One rider: four limbs of three bones, all goals weighted in.
void IKPass(benchmark::State& state) {
  Runtime rt;
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  Scene& s = *rt.activeScene();
  GameObject* rider = s.CreateObject("rider");
  auto* animator = rider->AddComponent<Animator>();
  for (int g = 0; g < Animator::kGoalCount; ++g) {
    GameObject* upper = s.CreateObject("upper", rider->transform());
    GameObject* lower = s.CreateObject("lower", upper->transform());
    GameObject* end = s.CreateObject("end", lower->transform());
    // Each limb hangs slightly bent, with two bones of about 0.40. Its goal lies about 0.58 from
    // the upper joint, within the 0.81 reach, so the solver has to fold the limb.
    upper->transform()->SetLocalPosition({0.2f * g, 1.0f, 0.0f});
    lower->transform()->SetLocalPosition({0.0f, -0.4f, 0.05f});
    end->transform()->SetLocalPosition({0.0f, -0.4f, -0.05f});
    auto goal = static_cast<AvatarIKGoal>(g);
    animator->SetLimb(goal, upper->transform(), lower->transform(), end->transform());
    animator->SetIKPosition(goal, {0.2f * g, 0.5f, 0.3f});
    animator->SetIKPositionWeight(goal, 1.0f);
    animator->SetIKRotationWeight(goal, 1.0f);
  }
  // Calls the pass directly, which keeps the rest of a frame out of the figure.
  for (auto _ : state) animator->RunIKPass();
}
BENCHMARK(IKPass);

// One frame of mixing on the silent OpenAL device with `voices` looping engine layers.
void MixerFrame(benchmark::State& state) {
  Runtime rt;
  auto backend = OpenAlAudioBackend::Open(true);
  if (!backend) {
    // Returns before the null backend can be handed to Install.
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  // Ownership moves to the runtime here, so the loop below works through the returned reference.
  AudioBackend& mixer = AudioBackend::Install(rt, std::move(backend));
  rt.AddScene("S", [](Scene&) {});
  rt.LoadSceneNow(0);
  AudioClipPtr clip = AudioClip::EngineLoop("engine", 60.0f);
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = rt.activeScene()->CreateObject("engine")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    // Gives every voice its own pitch, from 1.0 up to 2.5 with 16 voices, although all share one
    // clip.
    source->SetPitch(1.0f + 0.1f * i);
    source->Play();
  }
  for (auto _ : state) mixer.FrameEnd(1.0 / 60.0);
}
BENCHMARK(MixerFrame)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
