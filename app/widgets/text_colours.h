// The custom text colours of the windows (navy notice, dark-red title, blue links, the
// chart's texts) on any palette: on a light one they are the colours the windows were
// designed in; on a dark one each becomes its light counterpart, with at least the 4.5:1
// contrast (WCAG AA) against what lies behind it.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace ratiokit {

inline constexpr double kMinimumTextContrast = 4.5;

// WCAG 2 relative luminance (0 black, 1 white) and contrast ratio (1 to 21).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// A background on which light text reads better than dark text.
bool IsDark(const QColor& background);

// `designed` on a light background; on a dark one the same hue with its lightness mirrored,
// raised further until the contrast against `background` is reached.
QColor TextColourOn(const QColor& designed, const QColor& background);

// Keeps `role` of `widget`'s palette at TextColourOn(`designed`, the window colour behind
// it), now and whenever the palette changes; a later call replaces the designed colour.
void KeepTextColour(QWidget& widget, const QColor& designed,
                    QPalette::ColorRole role = QPalette::WindowText);

}  // namespace ratiokit
