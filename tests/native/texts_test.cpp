// The program's table of texts: every text has a GBK form, and the program's
// converter gives the same bytes as glibc's iconv, converting on its own.
#include <gtest/gtest.h>

#include "tests/support/all_texts.h"

namespace {

TEST(Texts, EachHasAGbkFormAndIsConvertedAsIconvDoes) { test_support::ExpectEachUtf8TextConvertsAsTheSystemDoes(); }

}  // namespace
