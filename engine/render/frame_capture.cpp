/*
 * Copies the bound framebuffer into memory, turns it upright and opaque, and writes it as a PNG
 * through stb_image_write. SavePng takes its pixels from ReadPixels, so both need a current GL
 * context.
 */
#include "engine/render/frame_capture.h"

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>
#include "engine/render/gl_api.h"

namespace engine {

std::vector<uint8_t> FrameCapture::ReadPixels(int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  // OpenGL returns the bottom row first: with a height of 3, output row 0 comes from input row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&topDown[static_cast<size_t>(y) * row],
                &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  // The window has no use for alpha; a PNG with holes in it would mislead.
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

bool FrameCapture::SavePng(const std::filesystem::path& file, int width, int height,
                           std::string* problem) {
  if (width <= 0 || height <= 0) {
    *problem = "nothing was drawn to capture";
    return false;
  }
  const std::vector<uint8_t> pixels = ReadPixels(width, height);
  // Cleared so that an older error is not reported; if it is still 0 after a failure, the message
  // gives no reason.
  errno = 0;
  if (!stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) {
    *problem = "cannot write '" + file.string() + "'" +
               (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace engine
