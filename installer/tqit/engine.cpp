#include "installer/tqit/engine.h"

#include <algorithm>

#include "installer/tqit/dos_paths.h"
#include "platform/files/folder.h"

namespace tolbrix::tqit {

namespace {

constexpr std::size_t kCompiledFolders = 5;

class EndOfModule : public Command {
 public:
  Check check(Engine&) override { return Check::Keep; }
  bool execute(Engine&) override { return true; }
  std::string dump() const override { return "D-- end of module marker --"; }
  bool endOfModule() const override { return true; }
  bool housekeeping() const override { return true; }
};

class FileCopy : public Command {
 public:
  FileCopy(FileCommand kind, std::string source, std::string destination, bool vtx)
      : kind_(kind), source_(std::move(source)), destination_(std::move(destination)), vtx_(vtx) {}

  Check check(Engine& engine) override {
    switch (kind_) {
      case FileCommand::Add:
        return checkAdd(engine);
      case FileCommand::Append:
        return checkAppend(engine);
      case FileCommand::Replace:
      case FileCommand::Update:
        return checkReplace(engine);
    }
    return Check::Error;
  }

  bool execute(Engine& engine) override {
    Files& files = engine.files();
    if (kind_ == FileCommand::Append) {
      if (!engine.backUp(destination_, Engine::Backup::Copy)) return false;
      const bool appended = files.append(source_, destination_);
      if (vtx_) engine.noteCompiledFolder(destination_);
      return appended;
    }
    if (engine.isAdded(destination_)) return true;
    if (kind_ == FileCommand::Add) {
      engine.noteAdded(destination_);
    } else if (files.exists(destination_) && !engine.backUp(destination_, Engine::Backup::Rename)) {
      return false;
    }
    const bool copied = files.copy(source_, destination_);
    if (kind_ != FileCommand::Add) engine.noteAdded(destination_);
    if (vtx_) engine.noteCompiledFolder(destination_);
    return copied;
  }

  std::string dump() const override {
    constexpr const char* kNames[] = {
        "DAdd file : ", "DAppend file : ", "DReplace file : ", "DUpdate file : "};
    return kNames[static_cast<int>(kind_)] + source_ + " -> " + destination_;
  }

 private:
  bool sourceMissing(Files& files) { return files.status(source_) != FileStatus::Present; }
  bool unusable(Engine& engine) {
    return !engine.files().folderMissing(destination_) && !engine.files().folderUsable(destination_);
  }

  Check checkAdd(Engine& engine) {
    Files& files = engine.files();
    Log& log = engine.log();
    Check result = Check::Keep;
    if (sourceMissing(files)) {
      log.report({Problem::InputMissing, {source_}});
      if (files.exists(destination_)) log.report({Problem::DestinationExists, {destination_}});
      result = Check::Error;
    } else if (files.exists(destination_)) {
      if (files.compare(source_, destination_) == Comparison::Equal) {
        engine.alreadyInstalled(source_, destination_);
        return Check::Installed;
      }
      log.report({Problem::DestinationExists, {destination_}});
      result = Check::Error;
    }
    return unusable(engine) ? Check::Error : result;
  }

  Check checkAppend(Engine& engine);

  Check checkReplace(Engine& engine) {
    Files& files = engine.files();
    if (sourceMissing(files)) {
      engine.log().report({Problem::InputMissing, {source_}});
      return Check::Error;
    }
    if (files.exists(destination_)) {
      const bool newer = kind_ == FileCommand::Update && files.time(destination_) >= files.time(source_);
      if (newer || files.compare(source_, destination_) == Comparison::Equal) {
        engine.alreadyInstalled(source_, destination_);
        return Check::Drop;
      }
    }
    return unusable(engine) ? Check::Error : Check::Keep;
  }

  FileCommand kind_;
  std::string source_;
  std::string destination_;
  bool vtx_;
};

Check FileCopy::checkAppend(Engine& engine) {
  Files& files = engine.files();
  if (!files.folderMissing(destination_) && !files.folderUsable(destination_)) return Check::Error;
  if (files.status(source_) == FileStatus::Missing) {
    engine.log().report({Problem::InputMissing, {source_}});
    return Check::Error;
  }
  // Only the first append to a missing file becomes its add; a later one appends to it.
  if (files.exists(destination_) || !engine.planAdd(destination_)) return Check::Keep;
  Command& added =
      engine.insertBefore(*this, std::make_unique<FileCopy>(FileCommand::Add, source_, destination_, vtx_));
  return added.check(engine) == Check::Error ? Check::Error : Check::Drop;
}

class DeleteFile : public Command {
 public:
  DeleteFile(std::string file, bool vtx) : file_(std::move(file)), vtx_(vtx) {}
  Check check(Engine& engine) override {
    if (!engine.files().exists(file_)) return Check::Drop;
    return engine.files().folderUsable(file_) ? Check::Keep : Check::Error;
  }
  bool execute(Engine& engine) override {
    Files& files = engine.files();
    if (!files.clearReadOnly(file_)) return false;
    if (!engine.backUp(file_, Engine::Backup::Rename)) return false;
    // Without a backup the file is still there: delete it, or the deletion did not happen.
    if (files.exists(file_) && !files.trace() && !files.remove(file_)) return false;
    if (vtx_) engine.noteCompiledFolder(file_);
    return true;
  }
  std::string dump() const override { return "DDelete file : " + file_; }

 private:
  std::string file_;
  bool vtx_;
};

class CatalogueCommand : public Command {
 public:
  CatalogueCommand(CatalogueEdit edit, std::string catalogue, std::string entry, std::string position)
      : edit_(edit),
        catalogue_(std::move(catalogue)),
        entry_(std::move(entry)),
        position_(std::move(position)) {}

  Check check(Engine& engine) override {
    Files& files = engine.files();
    Log& log = engine.log();
    const bool present = files.exists(catalogue_);
    switch (edit_) {
      case CatalogueEdit::Add:
        if (!present) {
          log.report({Problem::CatalogueMissing, {catalogue_}});
          return Check::Error;
        }
        if (engine.catalogues().find(catalogue_, entry_) == Found::Yes) {
          log.report({Problem::EntryPresent, {catalogue_}});
          return Check::Error;
        }
        return files.folderUsable(catalogue_) ? Check::Keep : Check::Error;
      case CatalogueEdit::Remove: {
        Check result = files.folderUsable(catalogue_) ? Check::Keep : Check::Error;
        if (!present) log.report({Problem::CatalogueGone, {catalogue_}});
        if (engine.catalogues().find(catalogue_, entry_) != Found::Yes) return Check::Drop;
        return result;
      }
      case CatalogueEdit::Replace:
        if (!files.folderUsable(catalogue_)) return Check::Error;
        if (!present) {
          log.report({Problem::CatalogueGone, {catalogue_}});
          return Check::Error;
        }
        if (position_.empty()) {
          log.report({Problem::NoPosition, {}});
          return Check::Error;
        }
        return Check::Keep;
    }
    return Check::Error;
  }

  bool execute(Engine& engine) override {
    if (!engine.backUp(catalogue_, Engine::Backup::Copy)) return false;
    Catalogues& catalogues = engine.catalogues();
    switch (edit_) {
      case CatalogueEdit::Add:
        return catalogues.add(catalogue_, entry_, position_);
      case CatalogueEdit::Remove:
        // An entry that an earlier command of this package removed already counts as removed.
        return catalogues.remove(catalogue_, entry_) || catalogues.find(catalogue_, entry_) == Found::No;
      case CatalogueEdit::Replace:
        if (catalogues.find(catalogue_, entry_) == Found::Yes) return catalogues.replace(catalogue_, entry_);
        return catalogues.add(catalogue_, entry_, position_);
    }
    return false;
  }

  std::string dump() const override {
    switch (edit_) {
      case CatalogueEdit::Add:
        return "DAdd catalog entry to " + catalogue_ + " at " + position_;
      case CatalogueEdit::Remove:
        return "DRemove catalog entry from " + catalogue_;
      case CatalogueEdit::Replace:
        return "DReplace catalog entry in " + catalogue_;
    }
    return {};
  }

 private:
  CatalogueEdit edit_;
  std::string catalogue_;
  std::string entry_;
  std::string position_;
};

class CrcCommand : public Command {
 public:
  CrcCommand(CrcAction action, std::string script, std::string module, Sums sums)
      : kind_(action),
        action_(action),
        script_(std::move(script)),
        module_(std::move(module)),
        sums_(std::move(sums)) {}

  Check check(Engine& engine) override {
    Files& files = engine.files();
    if (!files.exists(script_)) {
      engine.log().report({Problem::ScriptMissing, {script_}});
      return Check::Drop;
    }
    if (!files.folderUsable(script_)) return Check::Error;
    const bool present = engine.crcScript().find(script_, module_) == Found::Yes;
    switch (kind_) {
      case CrcAction::Add:
        if (!present) return Check::Keep;
        engine.log().report({Problem::CrcPresent, {module_}});
        return Check::Error;
      case CrcAction::Delete:
        return present ? Check::Keep : Check::Drop;
      case CrcAction::Replace:
        action_ = present ? CrcAction::Replace : CrcAction::Add;
        return Check::Keep;
    }
    return Check::Error;
  }

  bool execute(Engine& engine) override {
    const std::string line = crcLine(script_, module_, sums_);
    if (!engine.backUp(script_, Engine::Backup::Copy)) return false;
    constexpr const char* kTexts[] = {"PAdd entry to file ", "PDelete entry from file ",
                                      "PUpdate entry in file "};
    if (!engine.files().trace()) engine.log().line(kTexts[static_cast<int>(action_)] + script_);
    return engine.crcScript().edit(script_, line, action_);
  }

  std::string dump() const override {
    constexpr const char* kTexts[] = {"DAdd CRC entry of ", "DDelete CRC entry of ",
                                      "DReplace CRC entry of "};
    return kTexts[static_cast<int>(kind_)] + module_;
  }

 private:
  CrcAction kind_;
  CrcAction action_;
  std::string script_;
  std::string module_;
  Sums sums_;
};

class ChangeFolder : public Command {
 public:
  explicit ChangeFolder(std::string folder) : folder_(std::move(folder)) {}
  Check check(Engine&) override { return platform::isFolder(folder_) ? Check::Keep : Check::Error; }
  bool execute(Engine& engine) override { return engine.files().changeFolder(folder_); }
  std::string dump() const override { return "DChange directory to " + folder_; }
  bool housekeeping() const override { return true; }

 private:
  std::string folder_;
};

class CreateFolder : public Command {
 public:
  explicit CreateFolder(std::string folder) : folder_(std::move(folder)) {}
  Check check(Engine&) override { return platform::isFolder(folder_) ? Check::Drop : Check::Keep; }
  bool execute(Engine& engine) override {
    for (auto slash = folder_.find('\\', 3); slash != std::string::npos;
         slash = folder_.find('\\', slash + 1)) {
      const std::string prefix = folder_.substr(0, slash + 1);
      if (platform::isFolder(prefix)) continue;
      if (!engine.files().makeFolder(prefix)) return false;
      engine.noteFolder(prefix);
    }
    return true;
  }
  std::string dump() const override { return "DCreate directory " + folder_; }

 private:
  std::string folder_;
};

}  // namespace

class DeleteCompiled : public Command {
 public:
  Check check(Engine&) override { return Check::Keep; }
  bool execute(Engine& engine) override {
    for (const auto& folder : engine.compiledFolders_) {
      engine.log().line("PDeleting VTX binaries in " + folder);
      const auto entries = platform::listFolder(folder + "*.*", {.files = false, .folders = true});
      if (!entries) continue;
      for (const auto& entry : *entries) {
        const std::string sub = folder + upper(entry.name) + "\\";
        const auto compiled = platform::listFolder(sub + "*.BIN");
        if (!compiled) continue;
        for (const auto& file : *compiled) (void)engine.files().remove(sub + upper(file.name));
      }
    }
    return true;
  }
  std::string dump() const override { return "DDelete compiled VTX programs"; }
  bool housekeeping() const override { return true; }
};

void Engine::addFile(FileCommand kind, const std::string& source, const std::string& destination, bool vtx) {
  commands_.push_back(std::make_unique<FileCopy>(kind, source, destination, vtx));
}
void Engine::addDelete(const std::string& file, bool vtx) {
  commands_.push_back(std::make_unique<DeleteFile>(file, vtx));
}
void Engine::addCatalogue(CatalogueEdit edit, const std::string& catalogue, const std::string& entry,
                          const std::string& position) {
  commands_.push_back(std::make_unique<CatalogueCommand>(edit, catalogue, entry, position));
}
void Engine::addCrc(CrcAction action, const std::string& script, const std::string& module,
                    const Sums& sums) {
  commands_.push_back(std::make_unique<CrcCommand>(action, script, module, sums));
}
void Engine::addChangeFolder(const std::string& folder) {
  commands_.push_back(std::make_unique<ChangeFolder>(folder));
}
void Engine::addCreateFolder(const std::string& folder) {
  commands_.push_back(std::make_unique<CreateFolder>(folder));
}
void Engine::addEndOfModule() {
  commands_.push_back(std::make_unique<EndOfModule>());
}
void Engine::addDeleteCompiled() {
  compiledFolders_.clear();
  commands_.push_back(std::make_unique<DeleteCompiled>());
}

bool Engine::hasWork() const {
  return std::any_of(commands_.begin(), commands_.end(),
                     [](const auto& command) { return !command->housekeeping(); });
}

void Engine::clear() {
  commands_.clear();
  rollback_.clear();
  compiledFolders_.clear();
  plannedAdds_.clear();
}

Command& Engine::insertBefore(const Command& where, std::unique_ptr<Command> command) {
  auto at =
      std::find_if(commands_.begin(), commands_.end(), [&](const auto& c) { return c.get() == &where; });
  return **commands_.insert(at, std::move(command));
}

bool Engine::planAdd(const std::string& destination) {
  return plannedAdds_.insert(destination).second;
}

void Engine::dumpCommands() {
  log().line("D");
  log().line("DDump of command list");
  for (const auto& command : commands_) log().line(command->dump());
  log().line("D");
}

bool Engine::checkAll() {
  bool errors = false;
  bool skipping = false;
  plannedAdds_.clear();
  for (auto at = commands_.begin(); at != commands_.end();) {
    Command& command = **at;
    if (skipping) {
      skipping = !command.endOfModule();
      at = commands_.erase(at);
      continue;
    }
    switch (command.check(*this)) {
      case Check::Keep:
        ++at;
        break;
      case Check::Error:
        errors = true;
        ++at;
        break;
      case Check::Installed:
        skipping = !command.endOfModule();
        at = commands_.erase(at);
        break;
      case Check::Drop:
        at = commands_.erase(at);
        break;
    }
  }
  return errors;
}

bool Engine::executeAll() {
  for (const auto& command : commands_) {
    if (command->execute(*this)) continue;
    log().report({Problem::FatalError, {}});
    commands_.clear();
    return false;
  }
  commands_.clear();
  return true;
}

bool Engine::isAdded(const std::string& path) const {
  return std::any_of(rollback_.begin(), rollback_.end(), [&](const Rollback& r) {
    return r.kind == Rollback::Kind::AddedFile && r.path == path;
  });
}

void Engine::noteCompiledFolder(const std::string& path) {
  const std::string folder = folderOf(files_.absolute(path));
  if (std::find(compiledFolders_.begin(), compiledFolders_.end(), folder) != compiledFolders_.end()) return;
  if (compiledFolders_.size() < kCompiledFolders) compiledFolders_.push_back(folder);
}

void Engine::alreadyInstalled(const std::string& source, const std::string& destination) {
  FileSource* from = files_.sources().resolve(source, files_.current());
  std::string text = (from != nullptr ? from->name() : fileNameOf(source)).substr(0, 25);
  const std::string target = fileNameOf(destination).substr(0, 12);
  if (target != text) text += "/" + target;
  log().line("PModule " + text + " is already installed: installation skipped");
}

bool Engine::backUp(const std::string& path, Backup mode) {
  const auto renamed = [&](const Rollback& r) { return r.kind == Rollback::Kind::RenamedFile; };
  for (const auto& r : rollback_)
    if (renamed(r) && r.path == path) return true;  // the first backup of a file is kept
  const std::string stem = withoutExtension(path);
  const auto used = std::count_if(rollback_.begin(), rollback_.end(), [&](const Rollback& r) {
    return renamed(r) && startsWith(r.path, stem + ".");
  });
  std::string extension;
  if (used == 0) {
    extension = ".BAK";
  } else if (used <= 10) {
    extension = ".BU" + std::to_string(used - 1);
  }
  if (extension.empty() || extensionOf(path) == extension) {
    log().report({Problem::NoBackup, {path}});
    return true;
  }
  const std::string backup = stem + extension;
  if (files_.exists(backup) && !park(backup)) return false;
  if (mode == Backup::Rename) {
    if (!files_.rename(path, backup)) return false;
    rollback_.push_front({Rollback::Kind::RenamedFile, path, extension});
    return true;
  }
  if (!files_.copy(path, backup)) return false;
  rollback_.push_front({Rollback::Kind::RenamedFile, path, extension});
  noteAdded(path);
  return true;
}

// Each backup name has its parking name: ".BAK" parks as ".~AK", ".BU3" as ".~U3".
bool Engine::park(const std::string& backup) {
  const std::string extension = ".~" + extensionOf(backup).substr(2);
  const std::string parked = withoutExtension(backup) + extension;
  if (files_.exists(parked)) {
    log().report({Problem::NoBackup, {backup}});
    return false;
  }
  if (!files_.rename(backup, parked)) return false;
  rollback_.push_front({Rollback::Kind::ParkedBackup, backup, extension});
  return true;
}

void Engine::finish() {
  for (const Rollback& r : rollback_)
    if (r.kind == Rollback::Kind::ParkedBackup)
      (void)files_.remove(withoutExtension(r.path) + r.backupExtension);
  rollback_.clear();
}

void Engine::dumpRollback() {
  for (const auto& r : rollback_) {
    switch (r.kind) {
      case Rollback::Kind::AddedFile:
        log().line("DRollback : delete " + r.path);
        break;
      case Rollback::Kind::RenamedFile:
      case Rollback::Kind::ParkedBackup:
        log().line("DRollback : rename " + withoutExtension(r.path) + r.backupExtension + " to " + r.path);
        break;
      case Rollback::Kind::MadeFolder:
        log().line("DRollback : rmdir " + r.path);
        break;
    }
  }
}

void Engine::rollBack() {
  if (!rollback_.empty()) log().line("PUNDO THE INSTALLATION!");
  while (!rollback_.empty()) {
    const Rollback r = rollback_.front();
    rollback_.pop_front();
    bool undone = true;
    switch (r.kind) {
      case Rollback::Kind::AddedFile:
        undone = files_.remove(r.path);
        break;
      case Rollback::Kind::RenamedFile:
      case Rollback::Kind::ParkedBackup:
        undone = files_.rename(withoutExtension(r.path) + r.backupExtension, r.path);
        break;
      case Rollback::Kind::MadeFolder:
        undone = files_.removeFolder(r.path);
        break;
    }
    if (!undone) log().report({Problem::UndoFailed, {}});
  }
}

}  // namespace tolbrix::tqit
