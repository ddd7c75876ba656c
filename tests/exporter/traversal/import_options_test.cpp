// The import options that open every pass: the scene's unit as "meter_scale".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/exporter/traversal/scene_export.h"

namespace {

// A host unit type paired with the number of those units in one metre that "meter_scale" should
// hold.
struct UnitCase {
    int unit_type;
    double units_per_metre;
};

class MeterScale : public ::testing::TestWithParam<UnitCase> {};

// "meter_scale" is read from the "load" block named "zylrtopt.so" in the document root. For
// inches, one metre is 39.37008 units.
TEST_P(MeterScale, IsTheNumberOfSystemUnitsInOneMetre) {
    standin::Scene scene;
    scene.set_system_unit_type(GetParam().unit_type);

    const scene_test::ExportedScene out(scene);

    const vsf::Block* load = out.document().root.block("load", std::string("zylrtopt.so"));
    ASSERT_NE(load, nullptr);
    // The expected value is rounded to float first, so it matches a single-precision value. The
    // tolerance is relative, 1e-6 of the expected value, which also covers miles' small
    // 1/1609.344.
    const double expected = static_cast<float>(GetParam().units_per_metre);
    EXPECT_THAT(scene_test::numbers(load->param("meter_scale")),
                ::testing::ElementsAre(::testing::DoubleNear(expected, expected * 1e-6)));
}

// The unit type 42 is expected to give 1.0, the same as metres.
INSTANTIATE_TEST_SUITE_P(
    Units, MeterScale,
    ::testing::Values(UnitCase{host::kUnitInches, 39.37008}, UnitCase{host::kUnitFeet, 3.28084},
                      UnitCase{host::kUnitMiles, 1.0 / 1609.344},
                      UnitCase{host::kUnitMillimeters, 1000.0},
                      UnitCase{host::kUnitCentimeters, 100.0}, UnitCase{host::kUnitMeters, 1.0},
                      UnitCase{host::kUnitKilometers, 0.001}, UnitCase{42, 1.0}));

}  // namespace
