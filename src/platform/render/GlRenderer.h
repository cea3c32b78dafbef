#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"

namespace engine {

// The GL the context speaks: ES 2 (and WebGL 1), or desktop GL 3.3 core, which needs its
// own shader dialect and a bound vertex array.
enum class GlDialect { kEs2, kCore33 };

// Draws a frame's draw list with OpenGL ES 2 (WebGL 1 on the web): the atlas as one
// texture, each batch's run of one kind of quad (fills, sprites, glyphs) in one draw call,
// short runs side by side in one call together. Needs a current GL context.
class GlRenderer {
 public:
  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Compiles the shaders and uploads the atlas; false with `error` set when GL refuses.
  bool Init(const Atlas& atlas, GlDialect dialect, std::string& error);
  // Uploads the region of the atlas again, its gap included: painted since Init.
  void UploadRegion(const Atlas& atlas, const Atlas::Region& region);
  // Draws into the current framebuffer of `width` x `height` pixels.
  void Draw(const DrawList& list, int width, int height, Color clear);
  int drawCalls() const { return drawCalls_; }
  // Runs shorter than this, side by side, are drawn in one call rather than one each.
  static constexpr size_t kShortRun = 8;
  // Waits until the GPU has drawn what was sent: for measuring, since it stalls the pipeline.
  void Finish();
  // Draws as where 32-bit indices are not offered (WebGL 1 without the extension): long
  // batches go in pieces. Call after Init.
  void UseNarrowIndices();

 private:
  // Quads by what their pixels need, each kind drawn by a program of its own.
  enum QuadKind { kPlain, kSprite, kGlyph, kQuadKinds };
  struct Program {
    unsigned id = 0;
    int screen = -1, sampler = -1;  // uniforms
  };
  static QuadKind KindOf(const DrawQuad& quad);
  // Where the run of quads of one kind that starts at `begin` ends.
  static size_t RunEnd(const DrawQuad* quads, size_t begin, size_t count);
  static bool Link(Program& program, unsigned vertex, unsigned fragment, std::string& error);
  // Draws `count` quads of the vertices uploaded, from the `first`, with the program in use.
  void DrawQuads(size_t first, size_t count);

  std::array<Program, kQuadKinds> programs_;
  unsigned texture_ = 0;
  unsigned buffer_ = 0;
  unsigned vertexArray_ = 0;  // GL 3.3 core only
  unsigned indexBuffer_ = 0;
  bool wideIndices_ = false;  // 32-bit indices: one draw call per batch, however long
  size_t indexedQuads_ = 0;
  // What the GPU reads per corner: 20 bytes, the colour as normalised bytes.
  struct Vertex {
    float x, y, u, v;
    uint8_t rgba[4];
    uint8_t style[4];  // a glyph's field (255) and the value it is cut at; zero for sprites
  };
  void FillVertices(const DrawList& list, const DrawItem& item);
  static bool HasExtension(const char* name);
  // The index buffer covers at least `quads` quads (as many as 16 bits reach without
  // 32-bit indices).
  void ReserveIndices(size_t quads);
  template <typename Index>
  static void UploadIndices(size_t quads);  // into the bound element buffer

  static constexpr size_t kNarrowQuads = 65536 / 4;
  // Room taken at start for a large battle seen close, so that frames allocate nothing.
  static constexpr size_t kRoomQuads = 65536;

  std::vector<Vertex> vertices_;
  std::vector<uint8_t> regionPixels_;  // a region's rows side by side, as ES 2 uploads them
  int drawCalls_ = 0;
};

}  // namespace engine
