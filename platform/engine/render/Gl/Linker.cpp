/*
 * Builds one GL program from a shader's code and a set of switches. Link generates the text of
 * both stages, attaches them and links, and only on success looks up blocks and uniforms, since
 * their indices and locations come from a linked program. Uniforms are sorted into fixed slots, a
 * list of values, and a list of samplers whose order gives their texture units.
 */
#include "platform/engine/render/Gl/Device.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "platform/core/Log.h"

namespace tandemere::engine::gl {
namespace {

using InfoLog = std::array<char, 2048>;

std::string StageSource(GLenum stage, const Shader& shader, const Variant& variant) {
  const bool vertex = stage == GL_VERTEX_SHADER;
  if (!vertex && variant.DepthOnly) return "#version 300 es\nvoid main() {}\n";
  return fmt::format(
      "#version 300 es\nprecision highp float;\nprecision highp int;\n"
      "#define VERTEX {:d}\n#define FRAGMENT {:d}\n#define varying {}\n#define SKINNED {}\n#define SHADOW_TAPS {}\n"
      "#define TEXTURED {:d}\n#define CLIPPED {:d}\n#define OPAQUE {:d}\n#define MERGED {:d}\n#define PART_STRIDE {}\n"
      "#define MAX_PART_ROWS {}\n#line 1\n{}",
      vertex, !vertex, vertex ? "out" : "in", variant.Skinned, variant.ShadowTaps, variant.Textured, variant.Clipped,
      variant.Opaque, variant.Merged, shader.PartRows(), Shader::kMaxPartRows, shader.Code());
}

/// Returns the compiler's complaints, or nothing when the stage compiles.
std::string AttachStage(GLuint program, GLenum stage, const std::string& source) {
  const GLuint name = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(name, 1, &text, nullptr);
  glCompileShader(name);
  GLint compiled = GL_FALSE;
  glGetShaderiv(name, GL_COMPILE_STATUS, &compiled);
  InfoLog complaints{};
  if (!compiled) glGetShaderInfoLog(name, complaints.size(), nullptr, complaints.data());
  glAttachShader(program, name);
  // Only marks the stage for deletion; GL frees it once the program that it is attached to is
  // gone.
  glDeleteShader(name);
  return complaints.data();
}

void BindBlock(GLuint program, const char* block, GLuint binding) {
  const GLuint index = glGetUniformBlockIndex(program, block);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

void AdoptUniform(Program& program, const char* name, GLenum type) {
  const GLint location = glGetUniformLocation(program.Name, name);
  if (location < 0) return;  // A member of a block.

  const std::string_view text = name;
  if (text == "uModel") {
    program.Model = location;
  } else if (text == "uClip") {
    program.Clip = location;
  } else if (text == "uShadowMap") {
    // Tested by name first, so that the shadow map keeps its fixed unit and takes none of the
    // counted ones.
    glUniform1i(location, kShadowMapUnit);
  } else if (type == GL_SAMPLER_2D) {
    // The unit is the index that the sampler is about to get in the list: 0 for the first, 1 for
    // the next.
    glUniform1i(location, static_cast<GLint>(program.Samplers.size()));
    program.Samplers.emplace_back(text);
  } else {
    // `Current` starts at zero, as do the uniforms of a freshly linked program, so the two agree
    // from the start.
    program.Values.push_back({PropertyId(text), location, type});
  }
}

void AdoptUniforms(Program& program) {
  GLint previous = 0, count = 0;
  // glUniform1i writes to the program in use, so this one is put in use for the loop and the
  // caller's is restored after it.
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program.Name);
  glGetProgramiv(program.Name, GL_ACTIVE_UNIFORMS, &count);
  for (GLuint index = 0; index < static_cast<GLuint>(count); ++index) {
    std::array<char, 128> name{};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program.Name, index, name.size(), nullptr, &size, &type, name.data());
    AdoptUniform(program, name.data(), type);
  }
  glUseProgram(static_cast<GLuint>(previous));
}

}  // namespace

Program Link(Object name, const Shader& shader, const Variant& variant) {
  Program program{.Switches = variant, .Name = std::move(name)};
  std::string complaints;
  for (const GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
    // A stage that fails to compile is attached all the same. Linking then fails too, so the link
    // status alone decides.
    complaints += AttachStage(program.Name, stage, StageSource(stage, shader, variant));
  }

  glLinkProgram(program.Name);
  GLint linked = GL_FALSE;
  glGetProgramiv(program.Name, GL_LINK_STATUS, &linked);
  if (!linked) {
    InfoLog link_complaints{};
    glGetProgramInfoLog(program.Name, link_complaints.size(), nullptr, link_complaints.data());
    core::Log::Error(
        fmt::format("Shader {} doesn't compile:\n{}{}", shader.Name(), complaints, link_complaints.data()));
    return program;
  }

  program.Linked = true;
  BindBlock(program.Name, "ViewData", kViewDataBinding);
  BindBlock(program.Name, "SkinData", kSkinDataBinding);
  BindBlock(program.Name, "PartData", kPartDataBinding);
  AdoptUniforms(program);
  return program;
}

}  // namespace tandemere::engine::gl
