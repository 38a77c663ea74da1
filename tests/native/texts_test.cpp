// The program's table of texts: every text is well-formed UTF-8, as glibc's
// iconv judges it.
#include <gtest/gtest.h>

#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachIsWellFormedUtf8) { test_support::ExpectEachUtf8TextIsWellFormed(); }

}  // namespace
