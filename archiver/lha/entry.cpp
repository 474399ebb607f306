#include "archiver/lha/entry.h"

namespace tolbrix::archiver {

ReaderRules ReaderRules::installer() {
  return {true, true, true, true, 1024};
}
ReaderRules ReaderRules::archiver() {
  return {};
}

std::time_t Entry::modified() const {
  return unixTime ? *unixTime : unixFromDosTime(dosTime);
}

std::uint32_t dosTimeFromUnix(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  if (local.tm_year < 80) return (1u << 21) | (1u << 16);  // 1 January 1980, the first DOS day
  const auto date =
      static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  const auto time =
      static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return date << 16 | time;
}

std::time_t unixFromDosTime(std::uint32_t dosTime) {
  std::tm local{};
  local.tm_year = static_cast<int>((dosTime >> 25) & 0x7F) + 80;
  local.tm_mon = static_cast<int>((dosTime >> 21) & 0x0F) - 1;
  local.tm_mday = static_cast<int>((dosTime >> 16) & 0x1F);
  local.tm_hour = static_cast<int>((dosTime >> 11) & 0x1F);
  local.tm_min = static_cast<int>((dosTime >> 5) & 0x3F);
  local.tm_sec = static_cast<int>((dosTime & 0x1F) * 2);
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace tolbrix::archiver
