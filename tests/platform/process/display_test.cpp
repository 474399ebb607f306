// Whether a window can be shown: a display counts only when its server answers the first words
// of its protocol in time, and the greeting carries the session's cookie as the toolkit's does.
#include "platform/process/display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/fake_display.h"
#include "support/temp_folder.h"

namespace tolbrix::platform {
namespace {

using testing::FakeDisplay;

// An environment variable set, or removed, for as long as the object lives.
class Variable {
 public:
  Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~Variable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The X display `display` alone, with the authority file `authority`.
struct OnlyThisDisplay {
  OnlyThisDisplay(const std::string& display, const std::string& authority)
      : x(Variable("DISPLAY", display)),
        wayland(Variable("WAYLAND_DISPLAY", std::nullopt)),
        cookies(Variable("XAUTHORITY", authority)) {}
  Variable x, wayland, cookies;
};

std::string counted(const std::string& text) {
  return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)} + text;
}

// One record of an authority file: family, address, display number, name and data.
std::string authorityRecord(std::uint16_t family, const std::string& address, const std::string& number,
                            const std::string& cookie) {
  return std::string{static_cast<char>(family >> 8), static_cast<char>(family & 0xFF)} + counted(address) +
         counted(number) + counted("MIT-MAGIC-COOKIE-1") + counted(cookie);
}

std::string hostName() {
  std::array<char, 256> name{};
  EXPECT_EQ(::gethostname(name.data(), name.size() - 1), 0);
  return name.data();
}

TEST(DisplayCheck, ADisplayCountsOnlyWhenItsServerAnswersInTime) {
  const testing::TempFolder folder;
  const struct {
    FakeDisplay::Manner manner;
    Display reached;
  } cases[] = {
      {FakeDisplay::Manner::Silent, Display::None},
      {FakeDisplay::Manner::HangsUp, Display::None},
      {FakeDisplay::Manner::Answers, Display::X11},
  };
  for (const auto& [manner, reached] : cases) {
    const FakeDisplay server(manner);
    const OnlyThisDisplay only(server.display(), (folder / "none").string());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(reachableDisplay(), reached) << static_cast<int>(manner);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2 * kDisplayAnswerTime) << static_cast<int>(manner);
  }
}

TEST(DisplayCheck, TheGreetingCarriesTheCookieOfThatDisplay) {
  const testing::TempFolder folder;
  const FakeDisplay server(FakeDisplay::Manner::Answers);
  const std::string number = std::to_string(server.number());
  const std::string cookie = "0123456789abcdef";
  const std::string authority = authorityRecord(256, hostName(), number + "0", "another display's") +
                                authorityRecord(256, hostName(), number, cookie);
  const OnlyThisDisplay only(server.display(), folder.write("Xauthority", authority).string());
  ASSERT_EQ(reachableDisplay(), Display::X11);
  // Byte order "l", protocol 11.0, the lengths of name (18) and data (16), then both padded to four.
  const std::string expected =
      std::string("l\0\13\0\0\0\22\0\20\0\0\0", 12) + "MIT-MAGIC-COOKIE-1" + std::string(2, '\0') + cookie;
  EXPECT_EQ(server.greeting(), expected);
}

TEST(DisplayCheck, WithoutACookieTheGreetingNamesNoAuthorisation) {
  const testing::TempFolder folder;
  const FakeDisplay server(FakeDisplay::Manner::Answers);
  const OnlyThisDisplay only(server.display(), (folder / "missing").string());
  ASSERT_EQ(reachableDisplay(), Display::X11);
  EXPECT_EQ(server.greeting(), std::string("l\0\13\0\0\0\0\0\0\0\0\0", 12));
}

}  // namespace
}  // namespace tolbrix::platform
