#pragma once

// The OpenGL 3.3 core declarations, kept in one place so no file mixes them
// with the legacy gl.h. The browser has WebGL2, whose calls are those of
// OpenGL ES 3.0, a subset of the ones the passes use.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif
