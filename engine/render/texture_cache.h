// TextureCache: images under the content folder loaded into GL textures on first use.
// A missing or unreadable image is logged once (naming the file and the reason) and drawn as
// plain white, so a bad sprite shows as its tint colour instead of stopping the game.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/gl_api.h"

namespace engine {

class TextureCache {
 public:
  struct Texture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
  };

  TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // `path` is relative to the content folder; empty gives the white texture.
  const Texture& Get(const std::string& path);
  const Texture& white() const { return white_; }

 private:
  Texture Load(const std::string& path);

  Texture white_;
  std::unordered_map<std::string, Texture> textures_;
};

}  // namespace engine
