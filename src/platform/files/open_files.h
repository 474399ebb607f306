// The files that this process holds open, by device and inode, so that deleting or replacing
// one of them can be refused as the programs expect.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace tolbrix::platform::open_files {

void opened(int descriptor);
void closed(int descriptor);
bool isOpen(const std::filesystem::path& linuxPath);

}  // namespace tolbrix::platform::open_files
