/*
 * Copies the component's fields and its object's world matrix into the frame's list of 3D texts.
 */
#include "platform/render/Text3D.hpp"

#include "platform/render/RenderCollector.hpp"
#include "platform/scene/Transform.hpp"

namespace platform {

RenderText3D Text3D::Snapshot() const {
  RenderText3D out;
  out.text = text;
  out.world = GetTransform().LocalToWorld();
  out.size = size;
  out.color = color;
  out.billboard = billboard;
  out.bold = bold;
  out.outline = outline;
  out.outlineColor = outlineColor;
  return out;
}

void Text3D::Collect(RenderCollector& out) const {
  // The text colour's alpha alone decides: at zero the text is left out even when its outline is
  // opaque.
  if (text.empty() || color.a <= 0.0f) return;
  out.Frame().texts3d.push_back(Snapshot());
}

}  // namespace platform
