/*
 * Builds a GL program from vertex and fragment source: compile makes each shader and
 * link_gl_program joins them. Each stage checks its status, logs GL's message on failure, deletes
 * what it made and returns 0. A program that links belongs to the caller, who must delete it.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

GLuint compile(GLenum kind, const char* source, Logger& log) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Longer messages are cut to fit this buffer, terminator included.
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
    log.error(std::string("renderer: shader does not compile: ") + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned int link_gl_program(const char* vertex, const char* fragment, Logger& log) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, log);
  // Compiled even if the vertex shader failed, so one run logs the errors of both.
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, log);
  if (!vs || !fs) {
    glDeleteShader(vs);  // deleting 0 is allowed
    glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion, so they go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(program, sizeof(text), nullptr, text);
    log.error(std::string("renderer: shader program does not link: ") + text);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
