#include "player/SliderScale.h"

#include <gtest/gtest.h>

namespace MEL_FILE_LOCAL {

namespace
{
// The view's volume slider: 40 x 123, range 0..255, a tick every 32.
CSliderScale VolumeScale()
{
    CSliderScale scale;
    scale.SetClientSize(wxSize(40, 123));
    scale.SetRange(0, 255);
    scale.SetTicFreq(32);
    return scale;
}
} // namespace

TEST(SliderScale, ValuesAndPixelsOverTheTravel)
{
    CSliderScale scale = VolumeScale();
    EXPECT_EQ(scale.GetTravel(), 97);
    scale.SetPos(255);
    EXPECT_EQ(scale.GetThumbPixels(), 97);
    EXPECT_EQ(scale.GetPos(), 255);
    EXPECT_EQ(scale.GetThumbRect(), wxRect(wxPoint(10, 6), wxPoint(30, 20)));
    // Both ways truncate, and the clamp goes through the value once more:
    // 128 is 48.7 pixels, 48 pixels are 126, which sit at 47, read as 123.
    scale.SetPos(128);
    EXPECT_EQ(scale.GetThumbPixels(), 47);
    EXPECT_EQ(scale.GetPos(), 123);
    scale.SetPos(999);
    EXPECT_EQ(scale.GetPos(), 255);
    scale.SetPos(-4);
    EXPECT_EQ(scale.GetThumbPixels(), 0);
}

TEST(SliderScale, ClicksBesideTheThumbStepAndStopAtTheEnds)
{
    CSliderScale scale = VolumeScale();
    scale.SetPos(128);
    // 15 pixels up, clamped through its value: 62 pixels are 162, which sit at 61.
    scale.ClickAt(5); // above the thumb
    EXPECT_EQ(scale.GetThumbPixels(), 61);
    scale.ClickAt(120); // below it
    EXPECT_EQ(scale.GetThumbPixels(), 45);
    scale.SetPos(255);
    scale.ClickAt(2);
    EXPECT_EQ(scale.GetPos(), 255);
    EXPECT_EQ(scale.GetThumbPixels(), 97);
    scale.SetPos(0);
    scale.ClickAt(122);
    EXPECT_EQ(scale.GetPos(), 0);
}

TEST(SliderScale, DraggingFollowsTheMouseWithinTheRange)
{
    CSliderScale scale = VolumeScale();
    scale.SetPos(128);
    const wxRect thumb = scale.GetThumbRect();
    ASSERT_TRUE(scale.IsOnThumb(thumb.GetTopLeft()));
    scale.BeginDrag(thumb.y);
    scale.DragTo(thumb.y - 20);
    EXPECT_EQ(scale.GetThumbPixels(), 66); // 67 pixels clamped through 176
    scale.DragTo(5000);
    EXPECT_EQ(scale.GetPos(), 0);
    scale.DragTo(-5000);
    EXPECT_EQ(scale.GetPos(), 255);
    scale.EndDrag();
    scale.DragTo(thumb.y);
    EXPECT_EQ(scale.GetPos(), 255);
}

TEST(SliderScale, TickMarksFromTheBottomUp)
{
    CSliderScale scale = VolumeScale();
    // h = 113, step 113 / (255 / 32) = 16, from 105 upwards.
    EXPECT_EQ(scale.GetTickOffsets(), (std::vector<int>{105, 89, 73, 57, 41, 25, 9}));
    // Settings the marks cannot be drawn for give none instead of a division by zero.
    const struct
    {
        int min, max, step;
    } unusable[] = {{0, 255, 0}, {0, 10, 32}, {5, 5, 1}, {0, 0, 1}};
    for (const auto& c : unusable)
    {
        scale.SetRange(c.min, c.max);
        scale.SetTicFreq(c.step);
        EXPECT_TRUE(scale.GetTickOffsets().empty()) << c.min << " " << c.max << " " << c.step;
        scale.SetPos(3);
        EXPECT_GE(scale.GetThumbPixels(), 0);
    }
}

}  // namespace MEL_FILE_LOCAL
