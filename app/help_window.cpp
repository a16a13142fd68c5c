#include "app/help_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>

namespace ratiokit {

QString UserGuidePage() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  QStringList folders{programDir.filePath(QStringLiteral(RATIOKIT_HELP_INSTALLED_DIR))};
#ifdef RATIOKIT_HELP_BUILD_DIR
  folders.append(QStringLiteral(RATIOKIT_HELP_BUILD_DIR));
#endif
  for (const QString& folder : folders) {
    const QString page = QDir(folder).filePath(QStringLiteral("index.html"));
    if (QFileInfo::exists(page)) return QFileInfo(page).absoluteFilePath();
  }
  return {};
}

HelpWindow::HelpWindow(const QString& page, QWidget* parent) : QMainWindow(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("RatioKit Help"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  // Links to other pages of the guide open here; a link outside it goes to the desktop.
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(page));
  setCentralWidget(browser_);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* close = file->addAction(QStringLiteral("&Close"));
  close->setShortcut(QKeySequence::Close);
  connect(close, &QAction::triggered, this, &QWidget::close);
  // Wide enough for the gear chart's picture (720 pixels) with the page's margins.
  resize(820, 640);
}

}  // namespace ratiokit
