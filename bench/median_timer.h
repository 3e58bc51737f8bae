// MedianMicros: the median wall time of one call of `work`, in microseconds, over `samples`
// calls. The median, not the mean, so that a call the scheduler interrupted does not count.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

template <class F>
double MedianMicros(F&& work, int samples) {
  std::vector<double> times;
  times.reserve(samples);
  for (int i = 0; i < samples; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::nth_element(times.begin(), times.begin() + samples / 2, times.end());
  return times[samples / 2];
}
