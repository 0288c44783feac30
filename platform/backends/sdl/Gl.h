#pragma once

// The OpenGL 3.3 core declarations, kept in one place so no file mixes them
// with the legacy gl.h.
#include <GL/glcorearb.h>
