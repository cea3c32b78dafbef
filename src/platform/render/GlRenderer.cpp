/*
 * Draws a list of quads with OpenGL, from one atlas texture and with one program for each kind of
 * quad. Init builds the programs, the texture and the buffers, and must succeed before anything is
 * drawn. For each item of quads, Draw has FillVertices lay out the vertices, uploads them, makes
 * sure of enough indices, and cuts the item into runs that DrawQuads sends in list order. The
 * index pattern is the same for every quad, so its buffer is refilled only when it must grow or
 * change width.
 */
#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/render/Font.h"

namespace engine {

namespace {

// Positions in pixels (origin bottom left) to clip space; texture or plain colour. One body
// for both dialects: the headers below name what differs.
constexpr const char* kVertexBody = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
attribute vec2 style;
uniform vec2 screen;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vStyle;
void main() {
  vUv = uv;
  vColor = color;
  vStyle = style;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A glyph's alpha is a distance field: cut at its edge value, softened over about one
// screen pixel (the field's change across the pixel, where derivatives exist).
constexpr const char* kFragmentBody = R"(
precision mediump float;
uniform sampler2D atlas;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vStyle;
void main() {
  if (vUv.x < 0.0) {
    FRAGMENT_COLOR = vColor;
    return;
  }
  vec4 texel = texture2D(atlas, vUv);
  if (vStyle.x < 0.5) {
    FRAGMENT_COLOR = texel * vColor;
    return;
  }
#ifdef HAS_DERIVATIVES
  float soft = max(fwidth(texel.a) * 0.7, 0.004);
#else
  float soft = 0.05;
#endif
  FRAGMENT_COLOR = vec4(vColor.rgb, vColor.a * smoothstep(vStyle.y - soft, vStyle.y + soft, texel.a));
}
)";

// The two cheaper kinds of quad each have a program of their own, the same sums as the
// glyph's program makes for them: a software rasteriser (Mesa's, in a virtual display) runs
// every branch of a shader for every pixel, and a menu is mostly a screen of fills and
// sprites.
constexpr const char* kPlainBody = R"(
precision mediump float;
varying vec4 vColor;
void main() {
  FRAGMENT_COLOR = vColor;
}
)";

// It does not test for u below 0, so only textured quads may come here; KindOf sees to that.
constexpr const char* kSpriteBody = R"(
precision mediump float;
uniform sampler2D atlas;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  FRAGMENT_COLOR = texture2D(atlas, vUv) * vColor;
}
)";

// Where each program reads the vertex's fields, the same in all of them.
constexpr unsigned kPosition = 0, kUv = 1, kColor = 2, kStyle = 3;

// GLSL wants #version first, so Compile passes a header ahead of the body.
constexpr const char* kEs2Vertex = "#version 100\n";
// Where the extension is missing, HAS_DERIVATIVES stays undefined and the glyph shader takes its
// fixed softness.
constexpr const char* kEs2Fragment =
    "#version 100\n#extension GL_OES_standard_derivatives : enable\n"
    "#ifdef GL_OES_standard_derivatives\n#define HAS_DERIVATIVES 1\n#endif\n"
    "#define FRAGMENT_COLOR gl_FragColor\n";
// A varying leaves the vertex stage and enters the fragment stage, so the two core headers define
// the word differently.
constexpr const char* kCoreVertex =
    "#version 330 core\n#define attribute in\n#define varying out\n";
constexpr const char* kCoreFragment =
    "#version 330 core\n#define varying in\n#define texture2D texture\n"
    "#define HAS_DERIVATIVES 1\n"
    "out vec4 fragmentColor;\n#define FRAGMENT_COLOR fragmentColor\n";

// Returns the shader, which the caller must delete, or 0 with up to 511 characters of the log in
// error.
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

// Needs the GL context still current. Objects with an id of 0 are skipped, so this also clears up
// after an Init that stopped halfway.
GlRenderer::~GlRenderer() {
  for (const Program& program : programs_)
    if (program.id != 0) glDeleteProgram(program.id);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool GlRenderer::Init(const Atlas& atlas, GlDialect dialect, std::string& error) {
  const bool core = dialect == GlDialect::kCore33;
  unsigned vertex = Compile(GL_VERTEX_SHADER, core ? kCoreVertex : kEs2Vertex, kVertexBody, error);
  if (vertex == 0) return false;
  // Draw picks a program by its QuadKind, so the bodies must stand in that order.
  const char* bodies[kQuadKinds] = {kPlainBody, kSpriteBody, kFragmentBody};
  bool linked = true;
  for (size_t kind = 0; kind < kQuadKinds && linked; ++kind) {
    unsigned fragment =
        Compile(GL_FRAGMENT_SHADER, core ? kCoreFragment : kEs2Fragment, bodies[kind], error);
    linked = fragment != 0 && Link(programs_[kind], vertex, fragment, error);
    if (fragment != 0) glDeleteShader(fragment);
  }
  glDeleteShader(vertex);
  if (!linked) return false;
  if (core) {
    // A core context draws nothing without a vertex array bound; one serves every frame.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
  }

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
  glGenBuffers(1, &indexBuffer_);
  // core is tested first because a core context answers glGetString(GL_EXTENSIONS) with an error,
  // which the check at the end would find. The width must be settled before the indices are made.
  wideIndices_ = core || HasExtension("GL_OES_element_index_uint");
  ReserveIndices(kRoomQuads);
  vertices_.reserve(kRoomQuads * 4);
  return glGetError() == GL_NO_ERROR || (error = "GL refused the atlas", false);
}

bool GlRenderer::Link(Program& program, unsigned vertex, unsigned fragment, std::string& error) {
  program.id = glCreateProgram();
  glAttachShader(program.id, vertex);
  glAttachShader(program.id, fragment);
  // Locations take effect at linking, so they are bound first. As they are the same in each
  // program, the attribute pointers hold across a change of program.
  glBindAttribLocation(program.id, kPosition, "position");
  glBindAttribLocation(program.id, kUv, "uv");
  glBindAttribLocation(program.id, kColor, "color");
  glBindAttribLocation(program.id, kStyle, "style");
  glLinkProgram(program.id);
  glDetachShader(program.id, vertex);
  glDetachShader(program.id, fragment);
  GLint linked = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
  if (!linked) {
    error = "shader program does not link";
    return false;
  }
  program.screen = glGetUniformLocation(program.id, "screen");
  program.sampler = glGetUniformLocation(program.id, "atlas");
  return true;
}

// Sends the region with the gap around it, which linear filtering can reach at the edge, cut to
// the texture's bounds. The rows are first copied together because the upload expects them tightly
// packed, while in the atlas they lie a whole texture width apart.
void GlRenderer::UploadRegion(const Atlas& atlas, const Atlas::Region& region) {
  const Image8& texture = atlas.texture();
  const int x0 = std::max(0, region.x - Atlas::kGap), y0 = std::max(0, region.y - Atlas::kGap);
  const int x1 = std::min(texture.width, region.x + region.width + Atlas::kGap);
  const int y1 = std::min(texture.height, region.y + region.height + Atlas::kGap);
  if (x1 <= x0 || y1 <= y0) return;
  const size_t row = size_t(x1 - x0) * 4;
  regionPixels_.resize(row * size_t(y1 - y0));
  for (int y = y0; y < y1; ++y)
    std::memcpy(&regionPixels_[size_t(y - y0) * row], texture.at(x0, y), row);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                  regionPixels_.data());
}

// To be called after Init, which sets the width itself. The next ReserveIndices finds no quads
// indexed and fills the buffer with 16-bit values.
void GlRenderer::UseNarrowIndices() {
  wideIndices_ = false;
  indexedQuads_ = 0;  // the buffer holds the other width
}

bool GlRenderer::HasExtension(const char* name) {
  const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (all == nullptr) return false;
  std::string_view list(all), wanted(name);
  for (size_t at = list.find(wanted); at != std::string_view::npos;
       at = list.find(wanted, at + 1)) {
    // Only a whole word counts: a longer name that merely starts with the wanted one is passed
    // over and the search goes on.
    size_t end = at + wanted.size();
    if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
  }
  return false;
}

// Makes the index buffer cover at least `quads`, or at most kNarrowQuads with 16-bit indices,
// where DrawQuads splits longer runs. Up to that cap growth at least doubles, so that slowly
// growing lists seldom refill it: with 80 held and 100 wanted it makes 160.
void GlRenderer::ReserveIndices(size_t quads) {
  if (!wideIndices_) quads = std::min(quads, kNarrowQuads);
  if (quads <= indexedQuads_) return;
  size_t capacity = std::max<size_t>(quads, indexedQuads_ * 2);
  if (!wideIndices_) capacity = std::min(capacity, kNarrowQuads);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  if (wideIndices_)
    UploadIndices<uint32_t>(capacity);
  else
    UploadIndices<uint16_t>(capacity);
  indexedQuads_ = capacity;
}

// Replaces the contents of the bound index buffer. Index must be able to hold quads * 4 - 1, which
// for 16 bits allows 16384 quads.
template <typename Index>
void GlRenderer::UploadIndices(size_t quads) {
  // Each quad's corners 0 1 2 3 make the triangles 0 1 2 and 0 2 3. Filled in place: the
  // start-up makes room for tens of thousands of quads.
  static constexpr uint32_t kOrder[6] = {0, 1, 2, 0, 2, 3};
  std::vector<Index> indices(quads * 6);
  Index* out = indices.data();
  for (size_t q = 0; q < quads; ++q) {
    // Quad 1 gets 4 5 6 4 6 7.
    for (uint32_t corner : kOrder) *out++ = Index(uint32_t(q * 4) + corner);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(Index)), indices.data(),
               GL_STATIC_DRAW);
}

// Glyph is asked first, since a glyph is drawn from the texture too and could otherwise pass for a
// sprite.
GlRenderer::QuadKind GlRenderer::KindOf(const DrawQuad& quad) {
  return quad.glyph ? kGlyph : quad.textured() ? kSprite : kPlain;
}

void GlRenderer::Draw(const DrawList& list, int width, int height, Color clear) {
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Uniforms belong to a program, so each one needs the screen size; the sampler reads texture
  // unit 0.
  for (const Program& program : programs_) {
    glUseProgram(program.id);
    glUniform2f(program.screen, float(width), float(height));
    if (program.sampler >= 0) glUniform1i(program.sampler, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The vertex array records the index buffer and the attribute setup, so it is bound before them.
  if (vertexArray_ != 0) glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (unsigned attribute : {kPosition, kUv, kColor, kStyle}) glEnableVertexAttribArray(attribute);
  drawCalls_ = 0;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  // The loop above left its last program in use, so -1 makes the first run choose its own.
  int used = -1;  // the program in use
  for (const DrawItem& item : list.items()) {
    if (item.kind != DrawItem::Kind::kQuads) continue;  // labels come with the font
    FillVertices(list, item);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    ReserveIndices(item.count);
    // Each run of quads of one kind with its kind's program; short runs side by side (a
    // packet's sprite, then its label's glyphs, thousands of times over when seen close)
    // together, with the glyphs' program, which draws every kind.
    const DrawQuad* quads = &list.quads()[item.first];
    for (size_t begin = 0; begin < item.count;) {
      QuadKind kind = KindOf(quads[begin]);
      size_t end = RunEnd(quads, begin, item.count);
      // Supposing kShortRun were 8, runs of 1, 5 and 3 quads followed by 40 sprites would make one
      // stretch of 9 for the glyph program, then the 40 on their own. A short run with no short
      // run after it keeps its own program.
      if (end - begin < kShortRun) {
        size_t stretch = end;
        for (size_t next; stretch < item.count; stretch = next) {
          next = RunEnd(quads, stretch, item.count);
          if (next - stretch >= kShortRun) break;
        }
        if (stretch != end) kind = kGlyph, end = stretch;
      }
      if (used != kind) glUseProgram(programs_[size_t(used = kind)].id);
      DrawQuads(begin, end - begin);
      begin = end;
    }
  }
}

// Needs begin < count and returns at least begin + 1, so Draw's loops always advance.
size_t GlRenderer::RunEnd(const DrawQuad* quads, size_t begin, size_t count) {
  const QuadKind kind = KindOf(quads[begin]);
  size_t end = begin + 1;
  while (end < count && KindOf(quads[end]) == kind) ++end;
  return end;
}

// first counts quads in the item's uploaded vertices, not in the list. Indices start at 0 for each
// piece, so it is the attribute pointers that move: quad 10 begins at vertex 40. That keeps the
// indices of a narrow piece within 16 bits.
void GlRenderer::DrawQuads(size_t first, size_t count) {
  const GLsizei stride = sizeof(Vertex);
  // Without 32-bit indices a long run goes in pieces of as many quads as 16 bits index.
  const size_t piece = wideIndices_ ? count : kNarrowQuads;
  for (size_t done = 0; done < count; done += piece) {
    const size_t quads = std::min<size_t>(piece, count - done);
    const size_t offset = (first + done) * 4 * sizeof(Vertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Vertex, u)));
    // Normalized bytes reach the shader as 0 to 1, so 255 arrives as 1.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Vertex, rgba)));
    glVertexAttribPointer(kStyle, 2, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offset + offsetof(Vertex, style)));
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6),
                   wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
  }
}

void GlRenderer::Finish() {
  glFinish();
}

// Lays out vertices_ for this item alone, four to a quad, so the offsets in DrawQuads count from
// the item's first quad.
void GlRenderer::FillVertices(const DrawList& list, const DrawItem& item) {
  // A quad without a sprite marks its u below 0 for plain colour.
  vertices_.resize(size_t(item.count) * 4);
  Vertex* out = vertices_.data();
  auto channel = [](float c) { return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
  for (uint32_t q = item.first; q < item.first + item.count; ++q) {
    const DrawQuad& quad = list.quads()[q];
    // Row 0 of the texture is at v = 0 while screen y goes up, so corners 0 and 1 take the larger
    // v.
    const Vec2 uvs[4] = {{quad.uvMin.x, quad.uvMax.y},
                         {quad.uvMax.x, quad.uvMax.y},
                         {quad.uvMax.x, quad.uvMin.y},
                         {quad.uvMin.x, quad.uvMin.y}};
    const bool textured = quad.textured();
    const uint8_t r = channel(quad.color.r), g = channel(quad.color.g), b = channel(quad.color.b),
                  a = channel(quad.color.a);
    const uint8_t field = quad.glyph ? 255 : 0;
    // The halo edge is 128 - 384 / 5 = 52 in whole numbers. It reaches the shader as about 0.2,
    // against 0.5 for the fill, so the cut lies farther out.
    const uint8_t edge = quad.halo ? Font::kHaloEdge : Font::kFillEdge;
    for (int corner = 0; corner < 4; ++corner) {
      Vec2 uv = textured ? uvs[corner] : Vec2{-1, -1};
      *out++ = {quad.corners[corner].x, quad.corners[corner].y, uv.x, uv.y,
                {r, g, b, a},           {field, edge, 0, 0}};
    }
  }
}

}  // namespace engine
