# The libraries of the browser build, under the names the native build finds them by, so that
# engine/, game/ and content/ link the same targets either way. scripts/web builds Bullet and SDL2
# for WebAssembly into RAMPRIDER_WEB_DEPS/prefix, links the header-only libraries into
# RAMPRIDER_WEB_DEPS/include, and unpacks Dear ImGui's source at RAMPRIDER_IMGUI_SOURCE.
set(RAMPRIDER_WEB_DEPS "" CACHE PATH "Libraries built for WebAssembly (scripts/web)")
set(RAMPRIDER_IMGUI_SOURCE "" CACHE PATH "Dear ImGui's unpacked source (scripts/web)")
if(NOT IS_DIRECTORY "${RAMPRIDER_WEB_DEPS}/prefix" OR NOT IS_DIRECTORY "${RAMPRIDER_IMGUI_SOURCE}")
  message(FATAL_ERROR "the browser build is made by scripts/web, which builds its libraries first")
endif()
set(web_prefix "${RAMPRIDER_WEB_DEPS}/prefix")
# Standard headers that Emscripten's libc++ lacks (see the files there).
add_compile_options(-isystem "${CMAKE_CURRENT_LIST_DIR}/compat")
set(web_headers "${RAMPRIDER_WEB_DEPS}/include")

function(web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()

web_interface(glm::glm "${web_headers}")
web_interface(nlohmann_json::nlohmann_json "${web_headers}")
web_interface(fmt::fmt "${web_headers}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# stb's image reader and writer, compiled once (natively they come from libstb).
add_library(stb STATIC "${CMAKE_CURRENT_LIST_DIR}/stb_implementation.cpp")
target_include_directories(stb SYSTEM PUBLIC "${web_headers}/stb")
target_compile_options(stb PRIVATE -w)

# Emscripten's own OpenAL: nothing to link but the flag.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

web_interface(PkgConfig::BULLET "${web_prefix}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${web_prefix}/lib/libBulletDynamics.a"
                      "${web_prefix}/lib/libBulletCollision.a" "${web_prefix}/lib/libLinearMath.a")

web_interface(SDL2::SDL2 "${web_prefix}/include/SDL2")
target_link_libraries(SDL2::SDL2 INTERFACE "${web_prefix}/lib/libSDL2.a")

# WebGL2 is reached through Emscripten's GLES3 headers; there is no loader to link.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(imgui STATIC
  "${RAMPRIDER_IMGUI_SOURCE}/imgui.cpp" "${RAMPRIDER_IMGUI_SOURCE}/imgui_draw.cpp"
  "${RAMPRIDER_IMGUI_SOURCE}/imgui_tables.cpp" "${RAMPRIDER_IMGUI_SOURCE}/imgui_widgets.cpp")
# Only the draw lists: the game puts them on screen itself (engine/render/widget_draw).
target_include_directories(imgui PUBLIC "${RAMPRIDER_IMGUI_SOURCE}")
target_compile_options(imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS imgui)
