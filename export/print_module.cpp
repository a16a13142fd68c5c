#include "export/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <string>

#include "calc/arithmetic_fault.h"

namespace ratiokit {
namespace {

// The folders the module is looked for in, first match wins: the program's own folder (the
// build tree's layout), its library folder relative to an installed program's, and the
// folder the build wrote it to, for programs and tests elsewhere in a build tree.
QStringList ModuleFolders() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  QStringList folders{programDir.path(),
                      programDir.filePath(QStringLiteral(RATIOKIT_PRINT_MODULE_INSTALLED_DIR))};
#ifdef RATIOKIT_PRINT_MODULE_BUILD_DIR
  folders.append(QStringLiteral(RATIOKIT_PRINT_MODULE_BUILD_DIR));
#endif
  return folders;
}

}  // namespace

const PrintModuleApi& LoadPrintModule(const QStringList& folders) {
  const QString name = QStringLiteral(RATIOKIT_PRINT_MODULE_FILE);
  QString reason = QStringLiteral("%1 was not found").arg(name);
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path)) continue;
    // Never unloaded: printers and dialogs made by it may live until the program ends.
    QLibrary library(path);
    using Entry = const PrintModuleApi* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kPrintModuleEntry));
    if (entry == nullptr) {
      reason = library.errorString();
      continue;
    }
    const PrintModuleApi* api = entry();
    if (api != nullptr && api->version == kPrintModuleVersion) return *api;
    reason = QStringLiteral("%1 belongs to another version of RatioKit").arg(path);
  }
  throw UncheckedError("Printing is not available: " + reason.toStdString());
}

const PrintModuleApi& PrintModule() {
  static const PrintModuleApi* api = nullptr;
  if (api == nullptr) api = &LoadPrintModule(ModuleFolders());
  return *api;
}

}  // namespace ratiokit
