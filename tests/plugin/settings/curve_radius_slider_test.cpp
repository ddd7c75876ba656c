/*
 * Checks the mapping from a slider position to a curve radius multiplier, and the text the dialog
 * shows for a multiplier. The table pins five positions. Further tests pin the point where the
 * text changes precision, the exact value at the start position, and that the text keeps a decimal
 * point whatever the global locale is.
 */
#include "plugin/settings/curve_radius_slider.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace {

// One table row: a slider position from 1 to 100, the expected multiplier to four decimals, and
// the exact text for that multiplier.
struct SliderCase {
    int position;
    double multiplier;
    std::u16string shown;
};

// The slider's documented values, four decimals, and the text the dialog shows for each.
const SliderCase kSliderCases[] = {
    {1, 0.1045, u"0.10"}, {25, 0.3158, u"0.32"},   {50, 0.9991, u"1.0"},
    {75, 3.1608, u"3.2"}, {100, 10.0000, u"10.0"},
};

TEST(CurveRadiusSlider, RepresentativePositionsGiveTheDocumentedMultipliersAndTexts) {
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        const float multiplier = vsf::slider_to_multiplier(c.position);
        // 0.00005 is half a unit in the fourth decimal, so the float result must round to the
        // four-decimal table value.
        EXPECT_NEAR(multiplier, c.multiplier, 0.00005);
        // The text is made from the float actually returned, not the table value. For example,
        // position 25 gives about 0.3158, which is below one half, so it gets two decimals:
        // "0.32".
        EXPECT_EQ(vsf::multiplier_text(multiplier), c.shown);
    }
}

TEST(CurveRadiusSlider, TheMiddleIsCloseToButNotExactlyOne) {
    const float middle = vsf::slider_to_multiplier(vsf::kCurveRadiusSliderStart);
    // This matches the 0.9991 row for position 50. An untouched slider therefore yields about
    // 0.99906, not the 1.0 default.
    EXPECT_NEAR(middle, 0.99906, 0.000005);
    EXPECT_NE(middle, 1.0f);
    EXPECT_EQ(vsf::kCurveRadiusSliderMin, 1);
    EXPECT_EQ(vsf::kCurveRadiusSliderMax, 100);
}

TEST(CurveRadiusSlider, TextHasTwoDecimalsBelowOneHalfAndOneFromThereOn) {
    // The precision choice uses the value before rounding. 0.499 stays on two decimals and shows
    // "0.50", while 0.5 already gets one decimal. 9.96 rounds up to "10.0".
    EXPECT_EQ(vsf::multiplier_text(0.1f), u"0.10");
    EXPECT_EQ(vsf::multiplier_text(0.499f), u"0.50");
    EXPECT_EQ(vsf::multiplier_text(0.5f), u"0.5");
    EXPECT_EQ(vsf::multiplier_text(1.0f), u"1.0");
    EXPECT_EQ(vsf::multiplier_text(9.96f), u"10.0");
}

TEST(CurveRadiusSlider, TextKeepsThePointUnderADecimalCommaLocale) {
    std::locale comma_locale;
    bool found = false;
    // std::locale throws std::runtime_error for a name this system lacks, so each spelling is
    // tried in turn until one loads.
    for (const char* name : {"de_DE.utf8", "de_DE.UTF-8", "German_Germany.1252"}) {
        try {
            comma_locale = std::locale(name);
            found = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    if (!found) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    const std::locale previous = std::locale::global(comma_locale);  // C locale too
    const std::u16string low = vsf::multiplier_text(0.3158f);
    const std::u16string high = vsf::multiplier_text(3.1608f);
    // Both locales are restored before any EXPECT runs, so a failing check cannot leave the comma
    // locale in place for later tests; setlocale resets the C locale explicitly as well.
    std::locale::global(previous);
    std::setlocale(LC_ALL, "C");

    EXPECT_EQ(low, u"0.32");
    EXPECT_EQ(high, u"3.2");
}

}  // namespace
