#include "chart/scene.h"

namespace ratiokit {

std::vector<const TextShape*> SceneTexts(const Scene& scene) {
  std::vector<const TextShape*> texts;
  for (const Shape& shape : scene.shapes) {
    if (const auto* text = std::get_if<TextShape>(&shape)) texts.push_back(text);
  }
  return texts;
}

std::vector<const TextShape*> SceneTexts(const Scene& scene, const std::string& tag) {
  std::vector<const TextShape*> texts;
  for (const TextShape* text : SceneTexts(scene)) {
    if (text->tag == tag) texts.push_back(text);
  }
  return texts;
}

}  // namespace ratiokit
