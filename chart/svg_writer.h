// Writes a chart scene as an SVG 1.1 document, with the standard library only, for
// ratiokit-report and the chart window's Save Image.
#pragma once

#include <string>

#include "chart/scene.h"

namespace ratiokit {

std::string SceneToSvg(const Scene& scene);

}  // namespace ratiokit
