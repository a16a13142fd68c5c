// Paints a chart scene with QPainter: the window, the clipboard and PNG image, and the print.
#pragma once

#include <QImage>

#include "chart/scene.h"

class QPainter;

namespace ratiokit {

// Draws `scene` in its own coordinates; the caller sets any scaling on the painter.
void PaintScene(QPainter& painter, const Scene& scene);

// The scene as an image of its size times `devicePixelRatio`.
QImage SceneImage(const Scene& scene, qreal devicePixelRatio = 1);

}  // namespace ratiokit
