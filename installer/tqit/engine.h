// The install commands of one package, checked and then executed. Every change the execute
// pass makes is first secured by a backup or noted for rollback, so that a failed
// installation is undone completely.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "installer/tqit/catalogue.h"
#include "installer/tqit/crc_script.h"
#include "installer/tqit/files.h"

namespace tolbrix::tqit {

enum class Check { Keep = 0, Drop = 1, Installed = 2, Error = 3 };

class Engine;

class Command {
 public:
  virtual ~Command() = default;
  virtual Check check(Engine& engine) = 0;
  [[nodiscard]] virtual bool execute(Engine& engine) = 0;  // true when it succeeded
  virtual std::string dump() const = 0;
  virtual bool endOfModule() const { return false; }
  // Only the change of directory, the removal of compiled programs and end markers do nothing alone.
  virtual bool housekeeping() const { return false; }
};

// An earlier backup in the way of a new one is parked under another name: a rollback gives it
// its name back, a finished installation lets it go as the new backup takes its place.
struct Rollback {
  enum class Kind { AddedFile, RenamedFile, MadeFolder, ParkedBackup } kind;
  std::string path;
  std::string backupExtension;  // of a renamed file, or the parked name's
};

enum class FileCommand { Add, Append, Replace, Update };
enum class CatalogueEdit { Add, Remove, Replace };

class Engine {
 public:
  explicit Engine(Files& files) : files_(files), catalogues_(files), crcScript_(files) {}
  Files& files() { return files_; }
  Log& log() { return files_.log(); }
  Catalogues& catalogues() { return catalogues_; }
  CrcScript& crcScript() { return crcScript_; }

  // The commands, in the order the module generation appends them.
  void addFile(FileCommand kind, const std::string& source, const std::string& destination, bool vtx);
  void addDelete(const std::string& file, bool vtx);
  void addCatalogue(CatalogueEdit edit, const std::string& catalogue, const std::string& entry,
                    const std::string& position);
  void addCrc(CrcAction action, const std::string& script, const std::string& module, const Sums& sums);
  void addChangeFolder(const std::string& folder);
  void addCreateFolder(const std::string& folder);
  void addEndOfModule();
  void addDeleteCompiled();
  // Whether the list does anything: housekeeping commands alone do not.
  bool hasWork() const;
  bool empty() const { return commands_.empty(); }
  void clear();

  void dumpCommands();
  [[nodiscard]] bool checkAll();    // true when errors were found
  [[nodiscard]] bool executeAll();  // true when it succeeded
  void rollBack();
  void dumpRollback();
  // After a finished installation: nothing is to be undone, and parked backups go.
  void finish();

  // Secures a file before a change: mode copy keeps it in place, rename moves it aside.
  enum class Backup { Copy, Rename };
  [[nodiscard]] bool backUp(const std::string& path, Backup mode);
  void noteAdded(const std::string& path) { rollback_.push_front({Rollback::Kind::AddedFile, path, {}}); }
  void noteFolder(const std::string& folder) {
    rollback_.push_front({Rollback::Kind::MadeFolder, folder, {}});
  }
  bool isAdded(const std::string& path) const;
  void noteCompiledFolder(const std::string& path);
  void alreadyInstalled(const std::string& source, const std::string& destination);

  // The append command turns into an add placed just before itself.
  Command& insertBefore(const Command& where, std::unique_ptr<Command> command);
  // During the check pass: true for the first command that will create this destination.
  bool planAdd(const std::string& destination);

 private:
  friend class DeleteCompiled;
  [[nodiscard]] bool park(const std::string& backup);
  Files& files_;
  Catalogues catalogues_;
  CrcScript crcScript_;
  std::list<std::unique_ptr<Command>> commands_;
  std::list<Rollback> rollback_;  // newest first
  std::vector<std::string> compiledFolders_;
  std::set<std::string> plannedAdds_;
};

}  // namespace tolbrix::tqit
