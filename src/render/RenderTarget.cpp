/*
 * Builds and switches between one or two framebuffers of equal size. The single-sampled one exists
 * after Ensure and holds the finished colour texture; the multisampled one is added only for more
 * than one sample. Whether that second framebuffer exists decides where BindForDrawing points and
 * whether Resolve copies anything. Ensure therefore comes first, then BindForDrawing, the drawing,
 * and Resolve.
 */
#include "render/RenderTarget.hpp"

#include <stdexcept>
#include <string>

namespace render {
namespace {

GlFramebuffer MakeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

GlRenderbuffer MakeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  if (samples > 1) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  }
  return GlRenderbuffer(id);
}

void CheckComplete(const char* what) {
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error(std::string("render target incomplete: ") + what);
  }
}

}  // namespace

void RenderTarget::Ensure(glm::ivec2 size, int samples) {
  // The stored sample count starts at -1, so a first call with 0 or more samples builds the
  // buffers whatever the size.
  if (size == size_ && samples == samples_) return;
  size_ = size;
  samples_ = samples;
  // Emptied first because BindForDrawing and Resolve test this handle: going from 4 samples to 0
  // would otherwise keep drawing into the old multisampled buffers.
  multisampled_.Reset();
  multisampledColour_.Reset();
  multisampledDepth_.Reset();

  colourTexture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, colourTexture_.Id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  depthStencil_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, 1);
  resolved_ = MakeFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_.Id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_.Id());
  CheckComplete("single-sampled");

  if (samples > 1) {
    multisampledColour_ = MakeRenderbuffer(GL_RGBA8, size, samples);
    multisampledDepth_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, size, samples);
    multisampled_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              multisampledColour_.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              multisampledDepth_.Id());
    CheckComplete("multisampled");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_.Id() : resolved_.Id());
  glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Resolve() const {
  if (!multisampled_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.Id());
  // Source and destination rectangles match because a multisampled blit may not scale. Only colour
  // is copied; depth and stencil stay behind.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, resolved_.Id());
}

}  // namespace render
