#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <string>

namespace engine {

namespace {

// Positions in pixels (origin bottom left) to clip space; texture or plain colour. One body
// for both dialects: the headers below name what differs.
constexpr const char* kVertexBody = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentBody = R"(
precision mediump float;
uniform sampler2D atlas;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  FRAGMENT_COLOR = vUv.x < 0.0 ? vColor : texture2D(atlas, vUv) * vColor;
}
)";

constexpr const char* kEs2Vertex = "#version 100\n";
constexpr const char* kEs2Fragment = "#version 100\n#define FRAGMENT_COLOR gl_FragColor\n";
constexpr const char* kCoreVertex =
    "#version 330 core\n#define attribute in\n#define varying out\n";
constexpr const char* kCoreFragment =
    "#version 330 core\n#define varying in\n#define texture2D texture\n"
    "out vec4 fragmentColor;\n#define FRAGMENT_COLOR fragmentColor\n";

unsigned Compile(GLenum kind, const char* header, const char* body, std::string& error) {
  unsigned shader = glCreateShader(kind);
  const char* sources[2] = {header, body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (program_ != 0) glDeleteProgram(program_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool GlRenderer::Init(const Atlas& atlas, GlDialect dialect, std::string& error) {
  const bool core = dialect == GlDialect::kCore33;
  unsigned vertex = Compile(GL_VERTEX_SHADER, core ? kCoreVertex : kEs2Vertex, kVertexBody, error);
  unsigned fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, core ? kCoreFragment : kEs2Fragment,
                                            kFragmentBody, error)
                                  : 0;
  if (fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    return false;
  }
  if (core) {
    // A core context draws nothing without a vertex array bound; one serves every frame.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "shader program does not link";
    return false;
  }
  position_ = glGetAttribLocation(program_, "position");
  uv_ = glGetAttribLocation(program_, "uv");
  color_ = glGetAttribLocation(program_, "color");
  screen_ = glGetUniformLocation(program_, "screen");
  sampler_ = glGetUniformLocation(program_, "atlas");

  const Image8& pixels = atlas.texture();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.pixels.data());
  glGenBuffers(1, &buffer_);
  return glGetError() == GL_NO_ERROR || (error = "GL refused the atlas", false);
}

void GlRenderer::Draw(const DrawList& list, int width, int height, Color clear) {
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screen_, float(width), float(height));
  glUniform1i(sampler_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (vertexArray_ != 0) glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr int kFloats = 8;  // x, y, u, v, r, g, b, a
  const GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(position_);
  glEnableVertexAttribArray(uv_);
  glEnableVertexAttribArray(color_);
  drawCalls_ = 0;

  // Two triangles a quad; a quad without a sprite marks its u below 0 for plain colour.
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (const DrawItem& item : list.items()) {
    if (item.kind != DrawItem::Kind::kQuads) continue;  // labels come with the font
    vertices_.clear();
    for (uint32_t q = item.first; q < item.first + item.count; ++q) {
      const DrawQuad& quad = list.quads()[q];
      const Vec2 uvs[4] = {{quad.uvMin.x, quad.uvMax.y},
                           {quad.uvMax.x, quad.uvMax.y},
                           {quad.uvMax.x, quad.uvMin.y},
                           {quad.uvMin.x, quad.uvMin.y}};
      for (int corner : kOrder) {
        Vec2 uv = quad.textured() ? uvs[corner] : Vec2{-1, -1};
        vertices_.insert(vertices_.end(),
                         {quad.corners[corner].x, quad.corners[corner].y, uv.x, uv.y, quad.color.r,
                          quad.color.g, quad.color.b, quad.color.a});
      }
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(position_, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(uv_, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(color_, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloats));
    ++drawCalls_;
  }
}

}  // namespace engine
