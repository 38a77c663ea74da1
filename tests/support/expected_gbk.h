#pragma once
// Expected texts for the tests, written readably in UTF-8 and converted to GBK
// apart from the program (iconv on Linux, code page 936 under Windows), so that
// a wrong byte in the program's own texts still shows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/text_conversion.h"

namespace test_support {

inline std::string Gbk(std::string_view utf8) {
  std::string gbk;
  EXPECT_TRUE(StrictGbk(utf8, gbk)) << "no GBK form: " << utf8;
  return gbk;
}

}  // namespace test_support
