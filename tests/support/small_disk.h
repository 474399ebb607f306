// A small disk of its own mounted over a folder of an installation, with the folder's files
// copied onto it, so that a journey can fill it while the program runs: a real full disk, where
// what a deleted file gives back can be used again. It is a memory file system, which needs the
// right to mount one; a test without that right skips.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tolbrix::testing {

// A small disk mounted over a folder, with the folder's files copied onto it.
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, const std::string& size) : folder_(folder) {
    std::filesystem::rename(folder_, saved());
    std::filesystem::create_directory(folder_);
    const std::string mount =
        "mount -t tmpfs -o size=" + size + " tmpfs '" + folder_.string() + "' 2>/dev/null";
    mounted_ = std::system(mount.c_str()) == 0;
    if (mounted_) {
      std::filesystem::copy(saved(), folder_, std::filesystem::copy_options::recursive);
    } else {
      std::filesystem::remove(folder_);
      std::filesystem::rename(saved(), folder_);
    }
  }
  ~SmallDisk() {
    if (!mounted_) return;
    (void)std::system(("umount '" + folder_.string() + "'").c_str());
    std::filesystem::remove_all(saved());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

  // Writes until the disk refuses another byte.
  void fill() const {
    std::ofstream filler(folder_ / "FILLER.BIN", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    std::ofstream crumbs(folder_ / "CRUMBS.BIN", std::ios::binary);
    while (crumbs.put('x') && crumbs.flush()) {
    }
  }
  void empty() const {
    std::filesystem::remove(folder_ / "FILLER.BIN");
    std::filesystem::remove(folder_ / "CRUMBS.BIN");
  }

 private:
  std::filesystem::path saved() const { return folder_.string() + ".before"; }

  std::filesystem::path folder_;
  bool mounted_ = false;
};

}  // namespace tolbrix::testing
