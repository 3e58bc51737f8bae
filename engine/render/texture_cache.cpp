/*
 * Loads images from disk into mipmapped, repeating GL textures and keeps them by path until the
 * cache is destroyed. Get answers from the map or calls Load once for a new path; a failed load is
 * stored too, as a copy of the white texture's record, so the file isn't tried or logged again.
 * The GL calls need a current context, in the constructor and destructor as well.
 */
#include "engine/render/texture_cache.h"

#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

namespace {

GLuint MakeTexture(int width, int height, const unsigned char* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

}  // namespace

TextureCache::TextureCache() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = {MakeTexture(1, 1, white), 1, 1};
}

TextureCache::~TextureCache() {
  // Entries of failed loads share the white texture's id, so they are skipped here and that id is
  // deleted once, below.
  for (auto& [path, t] : textures_)
    if (t.id != white_.id) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_.id);
}

const TextureCache::Texture& TextureCache::Get(const std::string& path) {
  if (path.empty()) return white_;
  auto it = textures_.find(path);
  if (it == textures_.end()) it = textures_.emplace(path, Load(path)).first;
  return it->second;
}

TextureCache::Texture TextureCache::Load(const std::string& path) {
  const std::string file = (Paths::ContentDir() / path).string();
  int width = 0, height = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds, matching the GL_RGBA upload.
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("texture '" + file + "' could not be loaded (" + stbi_failure_reason() +
                 "); drawing it plain");
    return white_;
  }
  Texture t{MakeTexture(width, height, pixels), width, height};
  stbi_image_free(pixels);
  return t;
}

}  // namespace engine
