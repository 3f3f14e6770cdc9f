/*
 * Sends each draw's vertices and indices to the GPU through two reused buffer objects. An upload
 * binds both, then refills each that has data; the capacities persist between uploads and only
 * grow until destroy().
 */
#include "engine/render/gl/GlVertexStream.h"

namespace engine::gl {

namespace {

// Stores grow in whole powers of two so a frame that draws a little more does not reallocate each time.
size_t grownCapacity(size_t current, size_t needed) {
  // Starting from 64 KiB, a need of 150000 bytes doubles 65536 to 131072 and then to 262144.
  size_t capacity = current ? current : 64 * 1024;
  while (capacity < needed) capacity *= 2;
  return capacity;
}

void stream(GLenum target, const void* data, size_t bytes, size_t& capacity) {
  if (bytes > capacity) capacity = grownCapacity(capacity, bytes);
  // Passing null at full capacity asks for a fresh store of the same size, and the second call
  // fills only the part in use.
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

GlVertexStream::~GlVertexStream() {
  destroy();
}

void GlVertexStream::create() {
  destroy();
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
}

void GlVertexStream::destroy() {
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  vertexBuffer_ = indexBuffer_ = 0;
  // New buffer objects have no store, so the remembered capacities must go with the old ones.
  vertexCapacity_ = indexCapacity_ = 0;
}

void GlVertexStream::upload(const void* vertices, size_t vertexBytes, const uint16_t* indices, size_t indexCount) {
  // Buffer data calls act on whatever is bound, so binding comes first.
  bind();
  if (vertexBytes) stream(GL_ARRAY_BUFFER, vertices, vertexBytes, vertexCapacity_);
  if (indexCount) stream(GL_ELEMENT_ARRAY_BUFFER, indices, indexCount * sizeof(uint16_t), indexCapacity_);
}

void GlVertexStream::bind() const {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

}  // namespace engine::gl
