#include "platform/caption_layout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using caption::Part;
using caption::Rect;

TEST(CaptionLayout, ScalesLikeMulDiv) {
  struct Case {
    int value;
    unsigned dpi;
    int expected;
  };
  const Case cases[] = {
      {272, 96, 272},  {272, 120, 340}, {215, 144, 323},  // 322.5 rounds away from zero
      {215, 120, 269},                                    // 268.75
      {1, 144, 2},     {1, 120, 1},     {-1, 144, -2},    // halves away from zero on both sides
      {-5, 120, -6},   {0, 192, 0},     {30, 0, 30},      // dpi 0 taken as 96
  };
  for (const Case& c : cases) EXPECT_EQ(caption::Scale(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
  // A product beyond 32 bits must not overflow on the way.
  EXPECT_EQ(caption::Rescale(1000000000, 192, 96), 500000000);
  EXPECT_EQ(caption::Rescale(340, 120, 144), 408);
}

TEST(CaptionLayout, ScaledRectKeepsEqualSizesEqual) {
  // Two 20-pixel rows at y = 70 and y = 100 stay the same height at 150 %.
  const Rect a = caption::ScaleRect({30, 70, 230, 90}, 144);
  const Rect b = caption::ScaleRect({30, 100, 190, 120}, 144);
  EXPECT_EQ(a, (Rect{45, 105, 345, 135}));
  EXPECT_EQ(a.Height(), b.Height());
  const Rect odd = caption::ScaleRect({1, 1, 2, 2}, 144);  // 1.5 rounds to 2 for origin and size
  EXPECT_EQ(odd, (Rect{2, 2, 4, 4}));
}

TEST(CaptionLayout, ButtonsFromTheRightPerFlags) {
  constexpr std::uint32_t kMainWindow = caption::kText | caption::kClose | caption::kMinimize;  // 0x16
  const caption::Layout main = caption::LayOut(272, 215, 96, kMainWindow);
  EXPECT_EQ(main.strip, (Rect{0, 0, 272, 30}));
  EXPECT_EQ(main.close, (Rect{238, 0, 272, 30}));
  EXPECT_TRUE(main.maximize.Empty());
  EXPECT_EQ(main.minimize, (Rect{204, 0, 238, 30}));  // next to close: no gap for an absent maximise
  EXPECT_TRUE(main.icon.Empty());
  EXPECT_EQ(main.text, (Rect{10, 0, 204, 30}));

  const caption::Layout all = caption::LayOut(272, 215, 96, 0x1F);
  EXPECT_EQ(all.maximize, (Rect{204, 0, 238, 30}));
  EXPECT_EQ(all.minimize, (Rect{170, 0, 204, 30}));
  EXPECT_EQ(all.icon, (Rect{10, 7, 26, 23}));
  EXPECT_EQ(all.text.left, 32);

  const caption::Layout bare = caption::LayOut(272, 215, 96, 0);
  EXPECT_TRUE(bare.close.Empty() && bare.minimize.Empty() && bare.text.Empty());

  const caption::Layout large = caption::LayOut(408, 323, 144, kMainWindow);
  EXPECT_EQ(large.strip.bottom, 45);
  EXPECT_EQ(large.close, (Rect{357, 0, 408, 45}));

  // A window narrower than its buttons: nothing is placed off the left edge.
  const caption::Layout narrow = caption::LayOut(50, 20, 96, 0x1F);
  EXPECT_GE(narrow.minimize.left, 0);
  EXPECT_EQ(narrow.strip.bottom, 20);
  EXPECT_TRUE(narrow.text.Empty());
}

TEST(CaptionLayout, HitTestTable) {
  const caption::Layout main = caption::LayOut(272, 215, 96, 0x16);
  struct Case {
    int x, y;
    Part expected;
  };
  const Case cases[] = {
      {0, 0, Part::Caption},     {100, 15, Part::Caption}, {203, 29, Part::Caption}, {204, 0, Part::Minimize},
      {237, 29, Part::Minimize}, {238, 0, Part::Close},    {271, 29, Part::Close},   {271, 30, Part::Client},
      {100, 30, Part::Client},   {30, 40, Part::Client},   {271, 214, Part::Client}, {272, 10, Part::Outside},
      {-1, 10, Part::Outside},   {10, -1, Part::Outside},  {10, 215, Part::Outside},
  };
  for (const Case& c : cases) EXPECT_EQ(caption::HitTest(main, c.x, c.y), c.expected) << c.x << "," << c.y;

  // Where a maximise button is wanted, it takes the place left of close.
  const caption::Layout all = caption::LayOut(272, 215, 96, 0x1F);
  EXPECT_EQ(caption::HitTest(all, 220, 10), Part::Maximize);
  EXPECT_EQ(caption::HitTest(all, 180, 10), Part::Minimize);
  EXPECT_EQ(caption::HitTest(all, 15, 15), Part::Caption);  // the icon drags too
}

TEST(CaptionLayout, CentresInWorkArea) {
  struct Case {
    Rect work;
    int width, height;
    Rect expected;
  };
  const Case cases[] = {
      {{0, 0, 1024, 768}, 272, 215, {376, 276, 648, 491}},
      {{0, 0, 1024, 728}, 272, 215, {376, 256, 648, 471}},        // taskbar at the bottom
      {{0, 40, 1024, 768}, 272, 215, {376, 296, 648, 511}},       // taskbar at the top
      {{1920, 0, 3840, 1040}, 408, 323, {2676, 358, 3084, 681}},  // second monitor
      {{-1280, 0, 0, 1024}, 272, 215, {-776, 404, -504, 619}},    // monitor left of primary
      {{0, 0, 200, 150}, 272, 215, {0, 0, 272, 215}},             // too big: top-left stays visible
  };
  for (const Case& c : cases) EXPECT_EQ(caption::CentreIn(c.work, c.width, c.height), c.expected);
}

}  // namespace
