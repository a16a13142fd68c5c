// The last five setups opened or saved, newest first. They are kept for the next run in a
// small file of their own in the user's configuration folder, since RatioKit.ini keeps
// exactly its format.
#pragma once

#include <QString>
#include <QStringList>

namespace ratiokit {

class RecentSetups {
 public:
  static constexpr int kMaxFiles = 5;

  // `storePath` is the file they are kept in; empty keeps them for this run only.
  explicit RecentSetups(QString storePath = {});

  const QStringList& Files() const { return files_; }
  // Puts `path` first (made absolute; an earlier entry of it goes) and stores the list.
  void Add(const QString& path);
  // A file that no longer opens leaves the list.
  void Remove(const QString& path);

 private:
  void Store() const;

  QString storePath_;
  QStringList files_;
};

// "RecentSetups.ini" in RatioKit's folder of the user's configuration
// ($XDG_CONFIG_HOME/RatioKit, or ~/.config/RatioKit).
QString DefaultRecentSetupsPath();

}  // namespace ratiokit
