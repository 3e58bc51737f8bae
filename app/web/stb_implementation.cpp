// The browser build's copy of stb's image reader and writer. The desktop build links Debian's
// libstb instead; there is no WebAssembly build of it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
