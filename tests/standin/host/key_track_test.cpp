// Key tracks: keys set in any order give the same track, and loading keys in time order costs
// time in proportion to their number.
#include <gtest/gtest.h>

#include <cstddef>

#include "standin/host/key_track.h"

namespace {

using host::Interval;
using host::TimeValue;

// A key value that counts how often two values are compared, the work done per key.
struct CountedValue {
    int v = 0;
    static std::size_t comparisons;
    friend bool operator==(const CountedValue& a, const CountedValue& b) {
        ++comparisons;
        return a.v == b.v;
    }
};
std::size_t CountedValue::comparisons = 0;

TEST(KeyTrack, KeysInTimeOrderCostAFewComparisonsEach) {
    standin::KeyTrack<CountedValue> track;
    CountedValue::comparisons = 0;
    constexpr int kKeys = 20000;
    for (int i = 0; i < kKeys; ++i) {
        track.set_key(i * 160, CountedValue{i / 3});
    }
    EXPECT_EQ(track.size(), static_cast<std::size_t>(kKeys));
    // Rebuilding the whole track per key would be kKeys * kKeys / 2 comparisons.
    EXPECT_LE(CountedValue::comparisons, static_cast<std::size_t>(2 * kKeys));
}

TEST(KeyTrack, OrderOfSettingAndReplacingKeysDoesNotMatter) {
    // Values 1 1 2 2 2 3 at times 0..50: constant over [0,10], [20,40], and held after 50.
    const TimeValue times[] = {0, 10, 20, 30, 40, 50};
    const float values[] = {1, 1, 2, 2, 2, 3};
    standin::KeyTrack<float> in_order;
    for (int i = 0; i < 6; ++i) {
        in_order.set_key(times[i], values[i]);
    }
    standin::KeyTrack<float> shuffled;
    for (int i : {3, 0, 5, 1, 4, 2}) {
        shuffled.set_key(times[i], 7.0f);  // replaced below
    }
    for (int i : {4, 1, 2, 5, 0, 3}) {
        shuffled.set_key(times[i], values[i]);
    }
    ASSERT_EQ(shuffled.size(), 6u);
    struct Case {
        TimeValue t;
        Interval validity;
        float value;
    } cases[] = {
        {-100, Interval(host::kTimeNegInfinity, 10), 1.0f},
        {5, Interval(host::kTimeNegInfinity, 10), 1.0f},
        {15, Interval::instant(15), 1.5f},
        {25, Interval(20, 40), 2.0f},
        {45, Interval::instant(45), 2.5f},
        {60, Interval(50, host::kTimePosInfinity), 3.0f},
    };
    for (const Case& c : cases) {
        for (const standin::KeyTrack<float>* track : {&in_order, &shuffled}) {
            EXPECT_EQ(track->validity(c.t), c.validity) << "t " << c.t;
            EXPECT_FLOAT_EQ(track->value_at(c.t, 0.0f), c.value) << "t " << c.t;
        }
    }
}

}  // namespace
