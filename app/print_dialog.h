// The print dialog behind a small interface, so that tests choose the printer themselves.
#pragma once

class QPrinter;
class QWidget;

namespace ratiokit {

class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  // Lets the user set up `printer`; false when the dialog was cancelled.
  virtual bool Choose(QWidget* parent, QPrinter& printer) = 0;
};

class QtPrintDialog : public PrintDialog {
 public:
  bool Choose(QWidget* parent, QPrinter& printer) override;
};

}  // namespace ratiokit
