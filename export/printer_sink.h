// The printer as a plain text device: lines laid from the top left of the printable area.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "export/text_sink.h"

class QPainter;
class QPagedPaintDevice;

namespace ratiokit {

// Draws each ended line on the printer through a painter that is already active on it, in
// `font` (the window hands in its fixed-pitch print font). A line
// wider than the printable width continues on the next line; a full page starts a new one.
// Throws UncheckedError when the printer refuses a new page.
class PrinterSink : public TextSink {
 public:
  PrinterSink(QPagedPaintDevice& printer, QPainter& painter, const QFont& font);

  void Append(std::string_view text) override;
  void EndLine() override;

  // Pages begun so far, counting the first.

 private:
  void DrawRow(const QString& row);

  QPagedPaintDevice& printer_;
  QPainter& painter_;
  std::string line_;
  int lineHeight_ = 0;
  int ascent_ = 0;
  int width_ = 0;
  int height_ = 0;
  int y_ = 0;
};

}  // namespace ratiokit
