// A memory terminal with fresh colours, key buffer and macro state for each test.
#pragma once

#include <gtest/gtest.h>

#include "base/io/sysinfo.h"
#include "base/ui/keyboard.h"
#include "base/ui/line_editor.h"
#include "base/ui/screen.h"
#include "base/ui/terminal.h"
#include "base/ui/ui_texts.h"

namespace tolbrix::base {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setTerminal(&screen);
    KLEURLAATSTE = 0;
    KEYBUFFER.replace("");
    MAKRODEF = MAKROTELLER = MAKROLAATSTE = 0;
    MAKROTOETSENBUFFER.clear();
    INVOERHISTORIE = {};
    INVOERHISTORIENR = 0;
    SYSINFO.OPTIES = 0;
    setUiTextSource([](int number) {
      switch (number) {
        case txt::kYes:
          return std::string("Yes");
        case txt::kNo:
          return std::string("No");
        case txt::kMacroRecording:
          return std::string("Recording ");
        case txt::kMacroKeys:
          return std::string(": ");
        case txt::kMacroStop:
          return std::string(" keys");
        default:
          return std::string();
      }
    });
  }
  void TearDown() override { setTerminal(nullptr); }

  static std::string ch(int code) { return std::string(1, static_cast<char>(code)); }

  MemoryTerminal screen;
};

}  // namespace tolbrix::base
