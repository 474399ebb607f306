#include "installer/tqit/engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "archiver/lha/writer.h"
#include "log_recorder.h"
#include "platform/files/drive_path.h"
#include "support/temp_folder.h"

namespace tolbrix::tqit {
namespace {

namespace fs = std::filesystem;

// Fails the change numbered `failAt` (counting from 1), so that every step can be made to fail.
class FailingOperations : public RealFileOperations {
 public:
  explicit FailingOperations(int failAt) : failAt_(failAt) {}
  bool makeFolder(const std::string& f) override { return next() && RealFileOperations::makeFolder(f); }
  bool append(FileSource& s, const std::string& d) override {
    return next() && RealFileOperations::append(s, d);
  }
  bool copy(FileSource& s, const std::string& d) override { return next() && RealFileOperations::copy(s, d); }
  bool remove(const std::string& f) override { return next() && RealFileOperations::remove(f); }
  bool rename(const std::string& a, const std::string& b) override {
    return next() && RealFileOperations::rename(a, b);
  }
  bool rewrite(const std::string& f, const std::vector<std::string>& l) override {
    return next() && RealFileOperations::rewrite(f, l);
  }
  int changes = 0;
  bool rollingBack = false;

 private:
  bool next() { return rollingBack || ++changes != failAt_; }
  int failAt_;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    files[name] = entry.is_directory() ? "<folder>" : contents(entry.path());
  }
  return files;
}

const std::string kCatalogue =
    "H1\r\nH2\r\nH3\r\nH4\r\nH5\r\nH6\r\nH7\r\nOLD.DOC,Old document\r\nGONE.DOC,Gone\r\n";
const std::string kScript =
    "@ECHO OFF\r\n"
    "SUMWARD ..\\NL\\GONE.DOC                                  0000  00000000\r\n"
    ":END\r\n";

struct Installation {
  testing::TempFolder folder;
  fs::path root = folder / "TOLBRIX";
  Installation() {
    platform::Drives::instance().set({'C', folder.path()});
    folder.write("TOLBRIX/NL/OLD.DOC", "old text");
    folder.write("TOLBRIX/NL/GONE.DOC", "to be deleted");
    folder.write("TOLBRIX/NL/TQ-DOC.CAT", kCatalogue);
    folder.write("TOLBRIX/NL/OUTPUT/REPORT/REPORT.BIN", "compiled");
    folder.write("TOLBRIX/LHA/CRC-NL.BAT", kScript);
    archiver::LhaWriter writer(folder / "TOLBRIX/SUPP/PKG.LZH");
    fs::create_directories(folder / "TOLBRIX/SUPP");
    EXPECT_TRUE(writer.open().ok());
    EXPECT_TRUE(writer.addBytes("NEW.DOC", "new text", 1700000000).ok());
    EXPECT_TRUE(writer.addBytes("OLD.DOC", "newer old text", 1700000000).ok());
    EXPECT_TRUE(writer.addBytes("MORE.TXT", "appended\r\n", 1700000000).ok());
    EXPECT_TRUE(writer.addBytes("REPORT.VTX", "program", 1700000000).ok());
    EXPECT_TRUE(writer.finish().ok());
  }
};

const std::string kNl = "C:\\TOLBRIX\\NL\\";
const std::string kScriptPath = "C:\\TOLBRIX\\LHA\\CRC-NL.BAT";

// One package's commands: every kind of change the engine makes.
void plan(Engine& engine) {
  engine.addChangeFolder("C:\\TOLBRIX\\");
  engine.addFile(FileCommand::Add, "NEW.DOC", kNl + "NEW.DOC", false);
  engine.addCrc(CrcAction::Add, kScriptPath, kNl + "NEW.DOC", {"1234", "89ABCDEF"});
  engine.addCatalogue(CatalogueEdit::Add, kNl + "TQ-DOC.CAT", "NEW.DOC,New document", ">");
  engine.addEndOfModule();
  engine.addFile(FileCommand::Replace, "OLD.DOC", kNl + "OLD.DOC", false);
  engine.addCatalogue(CatalogueEdit::Replace, kNl + "TQ-DOC.CAT", "OLD.DOC,Renewed document", ">");
  engine.addEndOfModule();
  engine.addDelete(kNl + "GONE.DOC", false);
  engine.addCrc(CrcAction::Delete, kScriptPath, kNl + "GONE.DOC", {"0", "0"});
  engine.addCatalogue(CatalogueEdit::Remove, kNl + "TQ-DOC.CAT", "GONE.DOC,", "");
  engine.addCatalogue(CatalogueEdit::Remove, kNl + "TQ-DOC.CAT", "GONE.DOC,", "");
  engine.addEndOfModule();
  engine.addCreateFolder(kNl + "EXTRA\\SUB\\");
  engine.addFile(FileCommand::Append, "MORE.TXT", kNl + "EXTRA\\SUB\\MORE.TXT", false);
  engine.addFile(FileCommand::Append, "NEW.DOC", kNl + "EXTRA\\SUB\\MORE.TXT", false);
  engine.addEndOfModule();
  engine.addFile(FileCommand::Add, "REPORT.VTX", kNl + "OUTPUT\\REPORT.VTX", true);
  engine.addEndOfModule();
  engine.addDeleteCompiled();
}

struct PackageRun {
  Recorder screen;
  Log log{screen};
  Sources sources;
  archiver::LhaReader reader{archiver::ReaderRules::installer()};
  FailingOperations operations;
  Files files;
  Engine engine{files};

  explicit PackageRun(int failAt)
      : operations(failAt), files(log, sources, operations, "C:\\TOLBRIX\\SUPP\\") {
    EXPECT_EQ(reader.Open(*platform::toLinuxPath("C:\\TOLBRIX\\SUPP\\PKG.LZH")),
              archiver::OpenResult::Opened);
    for (std::size_t i = 0; i < reader.EntryCount(); ++i)
      sources.add(std::make_unique<ArchiveFile>(reader, "C:\\TOLBRIX\\SUPP\\PKG.LZH", i));
  }
  bool install() {
    plan(engine);
    EXPECT_FALSE(engine.checkAll()) << screen.shown;
    if (engine.executeAll()) return true;
    operations.rollingBack = true;
    engine.rollBack();
    return false;
  }
};

TEST(Engine, InstallsFilesCatalogueEntriesAndChecksumLines) {
  const Installation installation;
  PackageRun run(0);
  ASSERT_TRUE(run.install()) << run.screen.shown;
  const auto& folder = installation.folder;
  EXPECT_EQ(folder.read("TOLBRIX/NL/NEW.DOC"), "new text");
  EXPECT_EQ(folder.read("TOLBRIX/NL/OLD.DOC"), "newer old text");
  EXPECT_FALSE(fs::exists(installation.root / "NL/GONE.DOC"));
  EXPECT_EQ(folder.read("TOLBRIX/NL/EXTRA/SUB/MORE.TXT"), "appended\r\nnew text");
  EXPECT_FALSE(fs::exists(installation.root / "NL/OUTPUT/REPORT/REPORT.BIN"));
  EXPECT_EQ(folder.read("TOLBRIX/NL/TQ-DOC.CAT"),
            "H1\r\nH2\r\nH3\r\nH4\r\nH5\r\nH6\r\nH7\r\nOLD.DOC,Renewed document\r\nNEW.DOC,New document\r\n");
  // The sums stand in columns 52-55 and 58-65; the deleted file's line is gone.
  const std::string script = folder.read("TOLBRIX/LHA/CRC-NL.BAT");
  const std::string line = "SUMWARD ..\\NL\\NEW.DOC" + std::string(30, ' ') + "1234  89ABCDEF";
  EXPECT_EQ(line.substr(51, 4), "1234");
  EXPECT_EQ(line.substr(57, 8), "89ABCDEF");
  EXPECT_EQ(script, "@ECHO OFF\r\n" + line + "\r\n:END\r\n");
  // The backups of the installation stay beside the files.
  EXPECT_EQ(folder.read("TOLBRIX/NL/OLD.BAK"), "old text");
  EXPECT_EQ(folder.read("TOLBRIX/NL/GONE.BAK"), "to be deleted");
}

TEST(Engine, AFailureAtAnyChangeLeavesTheInstallationAsItWas) {
  const Installation installation;
  const auto before = snapshot(installation.root);
  int changes = 0;
  {
    PackageRun counting(0);
    ASSERT_TRUE(counting.install());
    changes = counting.operations.changes;
  }
  ASSERT_GT(changes, 10);
  // The last change removes a compiled program, which never fails an installation.
  for (int failAt = 1; failAt < changes; ++failAt) {
    const Installation fresh;
    const auto state = snapshot(fresh.root);
    PackageRun run(failAt);
    EXPECT_FALSE(run.install()) << "failure at change " << failAt;
    EXPECT_EQ(snapshot(fresh.root), state) << "failure at change " << failAt << "\n" << run.screen.shown;
  }
  EXPECT_FALSE(before.empty());
}

TEST(Engine, DeletingAFileWithoutABackupSlotStillDeletesIt) {
  const Installation installation;
  for (const char* slot : {"GONE.BAK", "GONE.BU0", "GONE.BU1", "GONE.BU2", "GONE.BU3", "GONE.BU4", "GONE.BU5",
                           "GONE.BU6", "GONE.BU7", "GONE.BU8", "GONE.BU9"})
    installation.folder.write(std::string("TOLBRIX/NL/") + slot, "old backup");
  PackageRun run(0);
  // Eleven changes to files of that stem use up the backup names.
  for (const char* name : {"GONE.A", "GONE.B", "GONE.C", "GONE.D", "GONE.E", "GONE.F", "GONE.G", "GONE.H",
                           "GONE.I", "GONE.J", "GONE.K"}) {
    installation.folder.write(std::string("TOLBRIX/NL/") + name, "x");
    ASSERT_TRUE(run.engine.backUp(kNl + name, Engine::Backup::Copy));
  }
  run.engine.addDelete(kNl + "GONE.DOC", false);
  EXPECT_FALSE(run.engine.checkAll());
  EXPECT_TRUE(run.engine.executeAll());
  EXPECT_FALSE(fs::exists(installation.root / "NL/GONE.DOC"));
  EXPECT_NE(run.screen.shown.find("WARNING - Cannot create backup of file"), std::string::npos);
}

}  // namespace
}  // namespace tolbrix::tqit
