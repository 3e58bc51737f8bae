// FrameCapture: reads the frame just drawn (before it is shown) and writes it as a PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FrameCapture {
 public:
  // Pixels of the bound framebuffer, RGBA, top row first.
  static std::vector<uint8_t> ReadPixels(int width, int height);
  // False with the reason in `problem` when the file cannot be written.
  static bool SavePng(const std::filesystem::path& file, int width, int height,
                      std::string* problem);
};

}  // namespace engine
