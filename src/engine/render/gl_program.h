#pragma once
// Shader programs for the renderer's GL parts (scene and UI). Needs a current GL context.

namespace engine {

class Logger;

// The linked program, or 0 (and a log line with the compiler's words) when it does not build.
unsigned int link_gl_program(const char* vertex_source, const char* fragment_source, Logger& log);

}  // namespace engine
