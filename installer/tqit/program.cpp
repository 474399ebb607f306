#include "installer/tqit/program.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "archiver/lha/reader.h"
#include "base/text/package_marker.h"
#include "installer/tqit/bounds.h"
#include "installer/tqit/descriptor.h"
#include "installer/tqit/dos_paths.h"
#include "installer/tqit/engine.h"
#include "installer/tqit/generation.h"
#include "installer/tqit/macros.h"
#include "installer/tqit/options.h"
#include "installer/tqit/parameters.h"
#include "platform/files/drive_path.h"
#include "platform/files/file.h"
#include "platform/files/folder.h"

namespace tolbrix::tqit {

namespace {

constexpr const char* kMainProgram = "TOLBRIX-32.EXE";
constexpr std::size_t kArgumentLimit = 128;
constexpr char kEnter = 13;
constexpr int kApprovalWidth = 70, kSummaryWidth = 74, kWindowRows = 5, kFirstWindowRow = 3;
// Shown before the messages of the chosen language are read, like the errors it pauses.
constexpr const char* kMorePrompt = "-- More: press a key --";

// Numbered messages of the messages file.
namespace msg {
constexpr int kQuestionEnd = 0, kQuestionVersion = 1, kCataloguesWaiting = 100, kFailed = 1000,
              kPressEnter = 1001, kQuestionStart = 1002, kPackageBegins = 1003, kNoDescriptor = 1004,
              kNotInstalled = 1005, kInstalled = 1006, kWrongVersion = 1007, kWrongLanguage = 1008,
              kPutBack = 1009, kName = 1010, kVersion = 1011, kAuthor = 1012, kDate = 1013, kDryRun = 1014,
              kWouldBeInstalled = 1015, kMore = 1016, kNoneInstalled = 2000, kOneInstalled = 2001,
              kCountBefore = 2002, kCountAfter = 2003, kSummaryLine2 = 2004, kSummaryLine3 = 2005,
              kDryRunDone = 2006;
}  // namespace msg

enum class Status {
  Disapproved = 0,
  NothingToDo = 1,
  WrongVersion = 2,
  WrongLanguage = 3,
  AlreadyInstalled = 4,
  Failed = 5,
  Installed = 6,
  Undone = 7  // failed as well, after every change was put back
};

bool failed(Status status) {
  return status == Status::Failed || status == Status::Undone;
}

std::string ownNameOf(const std::string& programName) {
  std::string name = upper(withoutExtension(fileNameOf(programName))).substr(0, 12);
  return name.empty() ? "ZUB" : name;
}

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

class Installer {
 public:
  explicit Installer(const InstallerStart& start)
      : start_(start),
        desktop_(start.surface),
        log_(desktop_),
        startFolder_(platform::Drives::instance().currentFolder()),
        files_(log_, sources_, start.operations, startFolder_),
        engine_(files_),
        parameters_(startFolder_),
        ownName_(ownNameOf(start.programName)) {}

  int run() {
    init();
    log_.line(" " + ownName_ + " : TolBrix Installation Tool, v " + kInstallerVersion);
    if (!readOptions({}) || !readParameterFile() || !findMainProgram()) return end(kExitStopped);
    loadMessages();
    log_.setProgressOnScreen(parameters_.requestedLanguage == kEnglish || options_.debug());
    desktop_.self().setPause(message(msg::kMore), [this] { (void)start_.keys.readKey(); });
    if (cataloguesWaiting()) return end(kExitStopped);
    layOutScreen();
    installPackages();
    showSummary();
    return end(kExitDone);
  }

  // After an unexpected error: whatever was half installed is undone.
  int abort(int error) {
    if (error == kExitOutOfMemory) {
      log_.line("LRTE 203: not enough memory");
      files_.setDebug(false);
    } else {
      log_.report({Problem::RunTimeError, {std::to_string(error)}});
    }
    engine_.rollBack();
    return end(error);
  }

 private:
  void init() {
    desktop_.self().setColors(Black, LightGrey);
    desktop_.self().clear();
    // Before the package window opens, the desktop shows what stops the run: a faulty TQIT.INI
    // can hold more errors than the screen has rows.
    desktop_.self().setPause(kMorePrompt, [this] { (void)start_.keys.readKey(); });
    (void)options_.set("Trace", kDefaultLevel, "OFF");
    (void)options_.set("Debug", kDefaultLevel, "OFF");
    (void)options_.set("Log", kDefaultLevel, "ON");
    log_.useMessages(messages_);
    log_.assign("");
    log_.openForAppend();
  }

  // The command line, then the words of TQIT.INI's CommandLine, each one option line.
  bool readOptions(const std::vector<std::string>& extra) {
    bool ok = true;
    for (const auto* lines : {&start_.arguments, &extra})
      for (const auto& line : *lines) ok = readOptionLine(line.substr(0, kArgumentLimit)) && ok;
    (void)options_.set("Log", kDerivedLevel, options_.trace() ? "OFF" : "ON");
    files_.setTrace(options_.trace());
    files_.setDebug(options_.debug());
    log_.setLogging(options_.log());
    return ok;
  }

  bool readOptionLine(const std::string& line) {
    if (line.empty() || line.front() == '=') return true;
    const auto equals = line.find('=');
    const std::string name = line.substr(0, std::min<std::size_t>(equals, 32));
    const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    if (options_.set(name, kUserLevel, value) != OptionAnswer::BadValue) return true;
    log_.report({Problem::BadOption, {name, value}});
    return false;
  }

  bool readParameterFile() {
    const auto reading = readParameters(parameters_, ownName_ + ".INI", files_, options_.debug());
    return readOptions(reading.optionWords) && reading.ok;
  }

  bool findMainProgram() {
    const auto program = platform::describe(startFolder_ + kMainProgram);
    if (!program || program->folder) {
      log_.report({Problem::NoMainProgram, {startFolder_}});
      return false;
    }
    mainFolder_ = upper(startFolder_);
    const auto& version = parameters_.tolbrix.version;
    installed_.version = version.index;
    installed_.patch = version.condition.patch;
    installed_.running = parameters_.requestedLanguage;
    if (const auto folders = platform::listFolder(startFolder_ + "*.*", {.files = false, .folders = true})) {
      for (const auto& folder : *folders)
        if (const auto index = languageIndex(upper(folder.name)); index && *index != kNoLanguage)
          foundLanguages_.set(static_cast<std::size_t>(*index));
    }
    if (foundLanguages_.none()) {
      log_.report({Problem::NoLanguages, {mainFolder_}});
      return false;
    }
    if (options_.debug())
      log_.line("DTolbrix found in " + mainFolder_ + ", version " + version.shown() +
                ", languages:" + languageList(foundLanguages_));
    if (!foundLanguages_.test(static_cast<std::size_t>(parameters_.requestedLanguage))) {
      log_.report({Problem::LanguageMissing, {mainFolder_, parameters_.fileName}});
      return false;
    }
    return true;
  }

  static std::string languageList(const LanguageSet& languages) {
    std::string text;
    for (std::size_t i = 1; i < kLanguageCodes.size(); ++i)
      if (languages.test(i)) text += std::string(" ") + kLanguageCodes[i];
    return text;
  }

  std::string code(int language) const { return kLanguageCodes[static_cast<std::size_t>(language)]; }

  void loadMessages() {
    const std::string file = files_.absolute(code(parameters_.requestedLanguage) + "\\" + ownName_ + ".TXT");
    if (files_.status(file) != FileStatus::Present) return;
    if (const auto lines = readLines(file)) {
      std::string text;
      for (const auto& line : *lines) text += line + "\n";
      messages_.load(text);
    }
  }

  std::string message(int number) const { return messages_.text(number); }

  std::vector<std::string> stems(const std::string& pattern) {
    std::vector<std::string> names;
    if (const auto entries = platform::listFolder(pattern))
      for (const auto& entry : *entries) names.push_back(upper(entry.name.substr(0, entry.name.size() - 4)));
    return names;
  }

  // Catalogues that a package delivered must have been taken over by the main program first.
  bool cataloguesWaiting() {
    bool waiting = false;
    for (std::size_t language = 1; language < kLanguageCodes.size(); ++language) {
      if (!foundLanguages_.test(language)) continue;
      const std::string folder = mainFolder_ + kLanguageCodes[language] + "\\";
      auto delivered = stems(folder + "*.CA!");
      debug(std::to_string(delivered.size()) + " *.CA! files found");
      if (delivered.empty()) continue;
      const auto catalogues = stems(folder + "*.CAT");
      debug(std::to_string(catalogues.size()) + " *.CAT files found");
      if (catalogues.size() >= delivered.size()) {
        for (const auto& name : catalogues) std::erase(delivered, name);
      }
      if (delivered.empty()) continue;
      log_.line("S");
      for (int line = 0; line < 3; ++line) log_.line("S" + message(msg::kCataloguesWaiting + line));
      waiting = true;
    }
    return waiting;
  }

  void debug(const std::string& text) {
    if (options_.debug()) log_.line("D" + text);
  }

  void layOutScreen() {
    const int rows = start_.surface.rows();
    layout_ = std::make_unique<Scroller>(start_.surface, Area{1, 2, 80, rows - 1});
    layout_->setFramed(true);
    layout_->setColors(Cyan, Yellow);
    layout_->setWideMargins(true);
    // Four packages can say more than the window holds: nothing scrolls away unread.
    layout_->setPause(message(msg::kMore), [this] { (void)start_.keys.readKey(); });
    desktop_.add(*layout_);
    layout_->redraw();
    desktop_.setLayout({layout_.get()});
  }

  void reopenLog() {
    log_.close();
    const auto& logFile = parameters_.tqit.logFile.text;
    log_.assign(options_.log() && !logFile.empty() ? files_.absolute(logFile) : std::string());
    log_.openForAppend();
    log_.line("L" + ownName_ + " : Tolbrix Installation Tool, v " + kInstallerVersion);
  }

  void installPackages() {
    reopenLog();
    const auto& tqit = parameters_.tqit;
    (void)files_.changeFolder(tqit.sourceFolder.folder);
    macros_.set("SourceDirectory", tqit.sourceFolder.folder);
    macros_.set("CatalogueDirectory", tqit.catalogueFolder.folder);
    macros_.set("FicScriptName", tqit.checksumBatch.text);
    if (files_.trace()) {
      log_.line("S" + message(msg::kDryRun));
      log_.line("S");
    }
    const auto& packages = tqit.packages.fileNames;
    for (std::size_t i = 0; i < packages.size(); ++i) {
      if (i > 0) {
        reopenLog();
        log_.line("S");
        log_.line("S" + std::string(39, '-'));
        log_.line("S");
      }
      installPackage(upper(packages[i]));
      log_.line("S");
      if (i + 1 < packages.size()) log_.close();
    }
    sources_.clear();
    for (const char* name : {"FicScriptName", "CatalogueDirectory", "SourceDirectory"}) macros_.remove(name);
  }

  void installPackage(const std::string& name) {
    log_.line("S" + message(msg::kPackageBegins) + name);
    const std::string path = files_.absolute(name);
    const std::string descriptorName = withoutExtension(fileNameOf(path)).substr(0, 8) + ".INI";
    log_.line("PInstall package " + path);
    archiver::LhaReader reader(archiver::ReaderRules::installer());
    const auto linux = platform::toLinuxPath(path);
    const auto opened = linux ? reader.Open(*linux) : archiver::OpenResult::CannotOpen;
    if (opened != archiver::OpenResult::Opened) return reportUnopened(opened, path, reader);
    debug("Opening archive " + path);
    Status status = Status::Failed;
    sources_.clear();
    ArchiveFile* descriptorEntry = nullptr;
    for (std::size_t index = 0; index < reader.EntryCount(); ++index) {
      auto entry = std::make_unique<ArchiveFile>(reader, path, index);
      debug("   with file " + twoColumns(static_cast<int>(index)) + " " + entry->name());
      if (entry->name() == descriptorName) descriptorEntry = entry.get();
      sources_.add(std::move(entry));
    }
    const std::string extracted = files_.current() + descriptorName;
    bool haveDescriptor = false;
    if (descriptorEntry == nullptr) {
      log_.report({Problem::NoDescriptor, {}});
      log_.line("S" + message(msg::kNoDescriptor) + path);
    } else if (descriptorEntry->copyTo(extracted)) {
      haveDescriptor = true;
      status = readAndApprove(extracted, fileNameOf(path));
    }
    (void)files_.changeFolder(parameters_.tqit.sourceFolder.folder);
    if (files_.trace() && haveDescriptor) (void)files_.removeForReal(extracted);
    reportStatus(status, fileNameOf(path), haveDescriptor ? extracted : std::string());
    reader.Close();
    if (!files_.trace() && descriptorEntry != nullptr && status != Status::Disapproved && !failed(status))
      (void)files_.setTime(path, descriptorEntry->time());
  }

  void reportUnopened(archiver::OpenResult result, const std::string& path, archiver::LhaReader& reader) {
    switch (result) {
      case archiver::OpenResult::CannotOpen:
        log_.report({Problem::ArchiveMissing, {path}});
        break;
      case archiver::OpenResult::BadFirstHeader:
        log_.report({Problem::NotAnArchive, {path}});
        break;
      case archiver::OpenResult::BadLaterHeader:
        log_.report({Problem::BadHeader, {path}});
        if (reader.HasError()) log_.report({Problem::ArchiveSays, {reader.TakeError()}});
        break;
      case archiver::OpenResult::TooManyEntries:
        log_.report({Problem::TooManyFiles, {}});
        break;
      case archiver::OpenResult::Opened:
        break;
    }
  }

  Status readAndApprove(const std::string& extracted, const std::string& package) {
    Descriptor descriptor;
    descriptor.sourceFolder = parameters_.tqit.sourceFolder.folder;
    Status status = Status::Failed;
    if (descriptor.read(extracted, files_) && descriptor.validate(files_)) status = approve(descriptor);
    const auto& installedList = parameters_.tqit.installedList.text;
    if (options_.log() && !files_.trace() && !installedList.empty() &&
        (status == Status::AlreadyInstalled || status == Status::Installed)) {
      const auto* comment = descriptor.comment(parameters_.requestedLanguage);
      noteInstalled(installedList, dateAndTime() + " " + rightAligned(package, 12) +
                                       (comment ? " " + comment->front() : std::string()));
    }
    return status;
  }

  void noteInstalled(const std::string& list, const std::string& line) {
    const std::string file = files_.absolute(list);
    auto opened = platform::File::open(file, {platform::Access::ReadWrite, platform::Existing::Keep, true});
    if (!opened || !opened->write(line + "\r\n").ok() || !opened->close().ok())
      log_.report({Problem::ListNotWritten, {file}});
  }

  Status approve(Descriptor& descriptor) {
    showPackage(descriptor);
    macros_.set("TolbrxDirectory", mainFolder_);
    const Status status = checkAndInstall(descriptor);
    engine_.clear();
    macros_.remove("TolbrxVersion");
    macros_.remove("TolbrxDirectory");
    return status;
  }

  void showPackage(const Descriptor& descriptor) {
    const auto& package = descriptor.package;
    log_.line("S" + message(msg::kName) + package.packageName.text);
    const std::pair<const StringField*, int> details[] = {
        {&package.version, msg::kVersion}, {&package.author, msg::kAuthor}, {&package.date, msg::kDate}};
    for (const auto& [field, number] : details)
      if (field->given) log_.line("S" + message(number) + field->text);
    log_.line("S");
  }

  Status checkAndInstall(Descriptor& descriptor) {
    if (!descriptor.fitsVersion(installed_.version, installed_.patch)) {
      log_.line("PPackage is meant for other TOLBRIX version(s)");
      return Status::WrongVersion;
    }
    macros_.set("TolbrxVersion", kVersionNames[static_cast<std::size_t>(installed_.version)]);
    if (!servesThisInstallation(descriptor)) {
      log_.line("PPackage is meant for other TOLBRIX language(s)");
      return Status::WrongLanguage;
    }
    if (!askApproval(descriptor)) {
      log_.line("PUser disapproved with installation");
      return Status::Disapproved;
    }
    engine_.clear();
    const InstallationBounds bounds(mainFolder_);
    std::vector<OutsidePath> outside;
    for (std::size_t language = 0; language < kLanguageCodes.size(); ++language) {
      if (!foundLanguages_.test(language) || !descriptor.fitsLanguage(static_cast<int>(language))) continue;
      installed_.language = static_cast<int>(language);
      macros_.set("TolbrxLanguage", code(installed_.language));
      log_.line("PInstalling in " + mainFolder_ + ", language is " + code(installed_.language));
      for (auto& path : generateCommands(descriptor, installed_, engine_, macros_, bounds))
        outside.push_back(std::move(path));
      macros_.remove("TolbrxLanguage");
      installed_.language = kNoLanguage;
    }
    if (!outside.empty()) return refuseOutside(outside);
    return runCommands();
  }

  // A package that reaches beyond the installation is refused whole, before anything changes.
  Status refuseOutside(const std::vector<OutsidePath>& outside) {
    std::vector<std::pair<std::string, std::string>> reported;
    for (const auto& [module, path] : outside) {
      if (std::find(reported.begin(), reported.end(), std::pair{module, path}) != reported.end()) continue;
      reported.emplace_back(module, path);
      log_.report({Problem::OutsideInstallation, {module, path}});
    }
    log_.line("PPackage names files outside " + mainFolder_ + ": nothing was installed");
    return Status::Failed;
  }

  // A package without languages is for every one; one that names its languages and leaves out
  // French was made for the other three and does not serve a French installation.
  bool servesThisInstallation(const Descriptor& descriptor) const {
    if ((foundLanguages_ & descriptor.languages).none()) return false;
    return parameters_.requestedLanguage != kFrench || descriptor.fitsLanguage(kFrench);
  }

  // Changing folders, removing compiled programs and end markers do nothing on their own.
  Status runCommands() {
    if (!engine_.hasWork()) {
      log_.line("PNo installation commands generated");
      return Status::NothingToDo;
    }
    if (options_.debug()) engine_.dumpCommands();
    if (engine_.checkAll()) return Status::Failed;
    if (!engine_.hasWork()) {
      log_.line("PPackage is already installed");
      return Status::AlreadyInstalled;
    }
    (void)files_.changeFolder(mainFolder_);
    if (!engine_.executeAll()) {
      engine_.rollBack();
      log_.line("PInstallation terminated and undone");
      return Status::Undone;
    }
    if (options_.debug()) engine_.dumpRollback();
    engine_.finish();
    log_.line(files_.trace() ? "PDry run: nothing was installed" : "PInstallation done");
    ++installedCount_;
    return Status::Installed;
  }

  // Below the last line written; where the screen has no room left there, the lines move up to
  // make it, so that no window covers what an earlier package reported.
  int windowTop() {
    if (const int row = windowRowBelowCursor(desktop_, start_.surface.rows(), kWindowRows); row != 0)
      return row;
    if (layout_ == nullptr) return kFirstWindowRow;
    for (int line = 0; line < kWindowRows; ++line) desktop_.writeText("\n");
    return std::max(kFirstWindowRow, desktop_.focused().screenRow() - kWindowRows + 1);
  }

  // Centred, so that it stays inside the frame of the package window around it.
  std::unique_ptr<Scroller> openWindow(int width) {
    const int top = windowTop();
    const int left = (start_.surface.columns() - width) / 2 + 1;
    auto window =
        std::make_unique<Scroller>(start_.surface, Area{left, top, left + width - 1, top + kWindowRows - 1});
    window->setColors(Blue, LightGrey);
    window->setFramed(true);
    desktop_.add(*window);
    window->redraw();
    return window;
  }

  bool askApproval(const Descriptor& descriptor) {
    if (const auto* comment = descriptor.comment(parameters_.requestedLanguage)) {
      for (const auto& line : *comment) log_.line("S" + line);
      log_.line("S");
    }
    auto window = openWindow(kApprovalWidth);
    const auto& package = descriptor.package;
    std::string subject = package.packageName.text;
    if (package.version.given) subject += ", " + message(msg::kQuestionVersion) + package.version.text;
    const std::string question = message(msg::kQuestionStart) + subject + message(msg::kQuestionEnd);
    window->writeText("\n" + centred(question, window->innerWidth() - 5));
    window->setColors(LightGrey, Black);
    window->writeText("   ");
    const std::string letters = parameters_.requestedLanguage == kEnglish ? "YN" : "JN";
    char answer = letters[0];
    const int row = window->screenRow();
    const int column = window->screenColumn();
    const auto show = [&] {
      start_.surface.put(row, column, ' ', static_cast<std::uint8_t>(LightGrey << 4 | Black));
      start_.surface.put(row, column + 1, static_cast<std::uint8_t>(answer),
                         static_cast<std::uint8_t>(LightGrey << 4 | Black));
      start_.surface.setCursor(row, column + 1);
    };
    show();
    for (;;) {
      const platform::KeyEvent key = start_.keys.readKey();
      // The end of input leaves nobody to approve.
      if (key.kind == platform::KeyEvent::Kind::HangUp) {
        answer = 'N';
        break;
      }
      if (key.kind != platform::KeyEvent::Kind::Character) continue;
      if (key.character == kEnter) break;
      const char typed = upper(std::string(1, static_cast<char>(key.character)))[0];
      if (letters.find(typed) != std::string::npos) {
        answer = typed;
        show();
      }
    }
    desktop_.remove(*window);
    if (layout_ != nullptr) layout_->markRead();
    return answer != 'N';
  }

  void reportStatus(Status status, const std::string& name, const std::string& extracted) {
    const auto dropDescriptor = [&] {
      if (!files_.trace() && !extracted.empty()) (void)files_.remove(extracted);
    };
    switch (status) {
      case Status::Disapproved:
        dropDescriptor();
        log_.line("S" + name + message(msg::kNotInstalled));
        break;
      case Status::WrongVersion:
      case Status::WrongLanguage:
        if (status == Status::WrongLanguage) markRefused(extracted);
        log_.line("S" + name + message(msg::kNotInstalled));
        log_.line("S" + message(status == Status::WrongVersion ? msg::kWrongVersion : msg::kWrongLanguage));
        break;
      case Status::AlreadyInstalled:
        log_.line("S" + name + message(msg::kInstalled));
        break;
      case Status::Installed:
        log_.line("S" + name + message(files_.trace() ? msg::kWouldBeInstalled : msg::kInstalled));
        break;
      case Status::Failed:
      case Status::Undone:
        dropDescriptor();
        log_.line("S" + message(msg::kFailed));
        if (status == Status::Undone) log_.line("S" + message(msg::kPutBack));
        break;
      case Status::NothingToDo:
        break;
    }
  }

  // The marker of a package refused for its language hides it from that language alone, so
  // that the installation still offers it after a change to one that the package serves.
  void markRefused(const std::string& marker) {
    if (files_.trace() || marker.empty()) return;
    auto opened = platform::File::open(marker, {platform::Access::ReadWrite, platform::Existing::Keep, true});
    const std::string note = base::refusalNote(code(parameters_.requestedLanguage));
    if (!opened || !opened->write(note).ok() || !opened->close().ok())
      log_.report({Problem::CatalogueNotRewritten, {marker}});
  }

  std::string summaryHeadline() const {
    if (files_.trace()) return message(msg::kDryRunDone);
    if (installedCount_ == 0) return message(msg::kNoneInstalled);
    if (installedCount_ == 1) return message(msg::kOneInstalled);
    return message(msg::kCountBefore) + std::to_string(installedCount_) + message(msg::kCountAfter);
  }

  void showSummary() {
    auto window = openWindow(kSummaryWidth);
    std::vector<std::string> lines{summaryHeadline()};
    // Only what was installed can be worked with after a new start.
    if (installedCount_ > 0 && !files_.trace()) lines.push_back(message(msg::kSummaryLine2));
    lines.push_back(message(msg::kSummaryLine3));
    for (std::size_t i = 0; i < lines.size(); ++i)
      window->writeText((i == 0 ? "" : "\n") + centred(lines[i], window->innerWidth() - 2));
    (void)start_.keys.readKey();
    desktop_.remove(*window);
  }

  int end(int code) {
    (void)files_.changeFolder(startFolder_);
    desktop_.focused().clearBottomRow();
    if (code == kExitDone) {
      desktop_.writeText("\n");
      return code;
    }
    desktop_.writeText("\n" + message(msg::kFailed) + "\n" + message(msg::kPressEnter));
    for (;;) {
      const platform::KeyEvent key = start_.keys.readKey();
      if (key.kind == platform::KeyEvent::Kind::HangUp) break;
      if (key.kind == platform::KeyEvent::Kind::Character && key.character == kEnter) break;
    }
    return code;
  }

  const InstallerStart& start_;
  Desktop desktop_;
  Log log_;
  std::string startFolder_;
  Sources sources_;
  Files files_;
  Engine engine_;
  Macros macros_;
  Messages messages_;
  Options options_;
  Parameters parameters_;
  std::string ownName_;
  std::string mainFolder_;
  Installed installed_;
  LanguageSet foundLanguages_;
  int installedCount_ = 0;
  std::unique_ptr<Scroller> layout_;
};

}  // namespace

int runInstaller(const InstallerStart& start) {
  Installer installer(start);
  try {
    return installer.run();
  } catch (const std::bad_alloc&) {
    return installer.abort(kExitOutOfMemory);
  } catch (const std::exception&) {
    return installer.abort(kExitRunTimeError);
  }
}

}  // namespace tolbrix::tqit
