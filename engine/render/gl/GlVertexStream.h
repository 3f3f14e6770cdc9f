// The streamed vertex and index buffers every draw goes through: each upload orphans the previous
// store so the driver never waits for a draw still reading it.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>

namespace engine::gl {

class GlVertexStream {
 public:
  GlVertexStream() = default;
  ~GlVertexStream();
  GlVertexStream(const GlVertexStream&) = delete;
  GlVertexStream& operator=(const GlVertexStream&) = delete;

  // Makes the two buffer objects (a current context is needed).
  void create();
  void destroy();

  // Replaces the contents of both buffers and leaves them bound. indexCount may be 0.
  void upload(const void* vertices, size_t vertexBytes, const uint16_t* indices, size_t indexCount);
  void bind() const;

 private:
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t vertexCapacity_ = 0;
  size_t indexCapacity_ = 0;
};

}  // namespace engine::gl
