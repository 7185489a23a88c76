/*
 * Tests how the model changes its unit system, first through the literal factor table and then
 * through ChangeUnitSystem on a filled model. The fake user answers the model's question from a
 * queue, so each test queues its answer before the call and then reads back the questions and
 * message boxes it recorded. A yes answer, or a quiet call, scales every length-based magnitude
 * and empties both undo stores. A no answer only stores the new unit codes and keeps the undo
 * history. When a scaled value would not fit, the change is refused and the units, the numbers and
 * the undo stores stay as they were.
 */
#include "model/UnitSystem.h"

#include "ModelCommandFixture.h"

#include <limits>

namespace {

// EXPECT_EQ compares exactly, so each factor must come back as this very literal. Unknown codes
// such as 0, 6, 7 and -1, as source or target, give 1.0, which leaves a value unchanged.
TEST(UnitFactorTest, LiteralTableValues)
{
    struct Case {
        // The length and force functions share the (from, to) signature, so one table holds both.
        double (*factor)(int, int);
        int from, to;
        double expected;
    };
    const Case cases[] = {
        {GetLengthUnitFactor, LENGTH_MM, LENGTH_FT, 0.003280839895},
        {GetLengthUnitFactor, LENGTH_MM, LENGTH_M, 0.001},
        {GetLengthUnitFactor, LENGTH_IN, LENGTH_FT, 0.083333333333},
        {GetLengthUnitFactor, LENGTH_M, LENGTH_IN, 39.370078740158},
        {GetLengthUnitFactor, LENGTH_MM, LENGTH_MM, 1.0},
        {GetLengthUnitFactor, 0, LENGTH_CM, 1.0},
        {GetLengthUnitFactor, LENGTH_CM, 6, 1.0},
        {GetForceUnitFactor, FORCE_LBF, FORCE_KGF, 0.453592511204},
        {GetForceUnitFactor, FORCE_KGF, FORCE_KN, 0.00980665},
        {GetForceUnitFactor, FORCE_KIPS, FORCE_LBF, 1000.0},
        {GetForceUnitFactor, FORCE_TONF, FORCE_LBF, 2204.62193554595},
        {GetForceUnitFactor, FORCE_N, 7, 1.0},
        {GetForceUnitFactor, -1, FORCE_N, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.factor(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

class UnitChangeTest : public ModelCommandFixture {
protected:
    // Points, a curve with a width, a calculated section with a location, a
    // section that is not calculated, a material, a UCS and an undo history.
    void FillModel()
    {
        AddPoint(1, 1000.0, 500.0);
        AddPoint(2, 2000.0, 500.0);
        AddCurve(1, {1, 2}, 20.0);
        // Section 1 is the one whose results must scale. Section 2 is added without the last
        // argument, and its results are expected to stay as they are.
        T_SECTION_D& calculated = AddSection(1, SECTION_LINE, {}, 1);
        calculated.hasLocation = true;
        calculated.location = 3000.0;
        calculated.points[1] = MakePoint(1, 4000.0, -2000.0);
        // The worked values for mm to m: an area of 1e6 mm² times (1e-3)² is 1 m², and 1e12 mm⁴
        // times (1e-3)⁴ is 1 m⁴.
        calculated.results[RESULT_A] = 1.0e6;
        calculated.results[RESULT_IXX] = 1.0e12;
        calculated.results[RESULT_J] = 2.0e12;
        calculated.results[RESULT_CY_MINUS] = 250.0;
        T_SECTION_D& fresh = AddSection(2, SECTION_LINE, {});
        fresh.results[RESULT_A] = 7.0;
        AddMaterial(1, "Steel", 2.0e4);

        const double origin[2] = {100.0, 200.0};
        const double zero[2] = {0.0, 0.0};
        // The axis-point arrays are zero here because this UCS is given by its origin and its
        // angle.
        ASSERT_TRUE(model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "U", origin, 30.0, zero, zero));
        const double p1[2] = {1000.0, 0.0};
        const double p2[2] = {1000.0, 10.0};
        // UCS "V" exists only to be undone on the next line, so both undo and redo hold something.
        // The two-point test brings it back with Redo.
        ASSERT_TRUE(model.CreateUcs(UCS_BY_TWO_AXIS_POINTS, "V", zero, 0.0, p1, p2));
        ASSERT_TRUE(model.Undo(false));
        ASSERT_FALSE(model.IsUndoEmpty());
        ASSERT_FALSE(model.IsRedoEmpty());
        // Clearing the records means each test sees only the questions and boxes raised by its own
        // change.
        user.ClearRecords();
    }
};

TEST_F(UnitChangeTest, MillimetresToMetresAnsweredYesConvertsEveryLength)
{
    FillModel();
    // The answer must be queued before the call, because the question is asked during
    // ChangeUnitSystem.
    user.QueueAnswers({true});
    model.ChangeUnitSystem(LENGTH_M, FORCE_KGF, false);

    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text, "Change the magnitudes for the new unit system?");
    EXPECT_TRUE(user.questions[0].yesIsDefault);
    EXPECT_EQ(model.m_lengthUnit, LENGTH_M);
    EXPECT_DOUBLE_EQ(model.FindPoint(1)->xy[0], 1.0);
    EXPECT_DOUBLE_EQ(model.FindPoint(1)->xy[1], 0.5);
    EXPECT_DOUBLE_EQ(model.m_tolerance, 0.001);
    // 0.1 m after the change means the grid size stood at 100 mm.
    EXPECT_DOUBLE_EQ(model.m_gridSize, 0.1);
    EXPECT_DOUBLE_EQ(model.FindCurve(1)->width, 0.02);
    // A modulus is force over length², so going from mm² to m² divides it by 1e-6. The force unit
    // stays kgf, which adds no force factor.
    EXPECT_DOUBLE_EQ(model.FindMaterial(1)->elasticModulus, 2.0e4 / 1.0e-6);
    // The angle step is not a length, so it keeps its value.
    EXPECT_EQ(model.m_angleStep, 10.0);

    const T_SECTION_D& calculated = *model.FindSection(1);
    EXPECT_DOUBLE_EQ(calculated.location, 3.0);
    EXPECT_DOUBLE_EQ(calculated.points.at(1)->xy[0], 4.0);
    EXPECT_DOUBLE_EQ(calculated.results[RESULT_A], 1.0);
    EXPECT_DOUBLE_EQ(calculated.results[RESULT_IXX], 1.0);
    EXPECT_DOUBLE_EQ(calculated.results[RESULT_J], 2.0);
    // 250 mm becomes 0.25 m: a distance takes the plain length factor.
    EXPECT_DOUBLE_EQ(calculated.results[RESULT_CY_MINUS], 0.25);
    EXPECT_TRUE(calculated.propertiesCalculated);
    EXPECT_EQ(model.FindSection(2)->results[RESULT_A], 7.0) << "results of a section not calculated stay";

    const T_UCS_D& ucs = *model.FindUcs(1);
    EXPECT_DOUBLE_EQ(ucs.origin[0], 0.1);
    EXPECT_DOUBLE_EQ(ucs.origin[1], 0.2);
    EXPECT_DOUBLE_EQ(ucs.enteredOrigin[1], 0.2);
    EXPECT_EQ(ucs.angle, 30.0);
    // UCS 0 reads an origin of 0 after the change, since zero scales to zero.
    EXPECT_EQ(model.FindUcs(0)->origin[0], 0.0);

    // Both undo stores are emptied, so Undo now reports false and cannot restore values in the old
    // units.
    EXPECT_TRUE(model.IsUndoEmpty());
    EXPECT_TRUE(model.IsRedoEmpty());
    EXPECT_FALSE(model.Undo(false));
}

TEST_F(UnitChangeTest, TwoPointUcsScalesItsAxisPoints)
{
    FillModel();
    // Redo brings back UCS 2, the two-point UCS undone in FillModel.
    ASSERT_TRUE(model.Redo());
    // Quiet converts without asking. With mm to cm (factor 0.1), p1 goes from (1000, 0) to (100,
    // 0) and p2 from (1000, 10) to (100, 1). The origin follows at 100, and the axis between them
    // points straight up, at 90°.
    model.ChangeUnitSystem(LENGTH_CM, FORCE_KGF, true);
    const T_UCS_D& ucs = *model.FindUcs(2);
    EXPECT_DOUBLE_EQ(ucs.axisPoint1[0], 100.0);
    EXPECT_DOUBLE_EQ(ucs.axisPoint2[1], 1.0);
    EXPECT_DOUBLE_EQ(ucs.origin[0], 100.0);
    EXPECT_NEAR(ucs.angle, 90.0, 1e-9);
    EXPECT_TRUE(user.questions.empty()) << "quiet converts without asking";
    EXPECT_TRUE(model.IsUndoEmpty());
}

TEST_F(UnitChangeTest, AnsweredNoKeepsNumbersAndUndoStores)
{
    FillModel();
    user.QueueAnswers({false});
    model.ChangeUnitSystem(LENGTH_M, FORCE_KN, false);

    EXPECT_EQ(model.m_lengthUnit, LENGTH_M);
    EXPECT_EQ(model.m_forceUnit, FORCE_KN);
    EXPECT_EQ(model.FindPoint(1)->xy[0], 1000.0);
    // With a no answer, the tolerance keeps its value of 1 even though it now reads as metres.
    EXPECT_EQ(model.m_tolerance, 1.0);
    EXPECT_EQ(model.FindMaterial(1)->elasticModulus, 2.0e4);
    EXPECT_EQ(model.FindUcs(1)->origin[0], 100.0);
    EXPECT_FALSE(model.IsUndoEmpty());
    EXPECT_FALSE(model.IsRedoEmpty());
}

TEST_F(UnitChangeTest, ForceOnlyChangeConvertsModuliAlone)
{
    FillModel();
    user.QueueAnswers({true});
    model.ChangeUnitSystem(LENGTH_MM, FORCE_KN, false);
    // kgf to kN multiplies the modulus by 0.00980665. The lengths keep their values because the
    // length unit is unchanged.
    EXPECT_DOUBLE_EQ(model.FindMaterial(1)->elasticModulus, 2.0e4 * 0.00980665);
    EXPECT_EQ(model.FindPoint(1)->xy[0], 1000.0);
    EXPECT_EQ(model.m_tolerance, 1.0);
    EXPECT_EQ(model.FindUcs(1)->origin[0], 100.0);
    EXPECT_TRUE(model.IsUndoEmpty()) << "undo would bring back the old moduli";
}

TEST_F(UnitChangeTest, ForceOnlyChangeWithoutMaterialsStoresTheCode)
{
    AddPoint(1, 1000.0, 500.0);
    model.BeginUndoAction();
    model.ChangeUnitSystem(LENGTH_MM, FORCE_LBF, false);
    EXPECT_EQ(model.m_forceUnit, FORCE_LBF);
    EXPECT_EQ(model.FindPoint(1)->xy[0], 1000.0);
    EXPECT_TRUE(user.questions.empty());
}

// A material that is gone when the force unit changes must not come back
// through Undo or Redo with its modulus in the old unit.
TEST_F(UnitChangeTest, ForceOnlyChangeWithoutMaterialsDropsTheUndoCopies)
{
    // Creating and then deleting the material leaves a copy of it, with its modulus in kgf, in the
    // undo store.
    ASSERT_TRUE(model.CreateMaterial(1, "Steel", 1000.0, 0.3));
    ASSERT_TRUE(model.DeleteMaterial(1));
    ASSERT_TRUE(model.m_materials.empty());
    ASSERT_FALSE(model.IsUndoEmpty());

    model.ChangeUnitSystem(LENGTH_MM, FORCE_N, false);

    EXPECT_EQ(model.m_forceUnit, FORCE_N);
    EXPECT_TRUE(model.IsUndoEmpty());
    EXPECT_TRUE(model.IsRedoEmpty());
    EXPECT_FALSE(model.Undo(false));
    EXPECT_TRUE(model.m_materials.empty());
}

TEST_F(UnitChangeTest, ForceOnlyChangeWithoutMaterialsDropsTheRedoCopies)
{
    // Undoing the creation leaves the material only in the redo store.
    ASSERT_TRUE(model.CreateMaterial(1, "Steel", 1000.0, 0.3));
    ASSERT_TRUE(model.Undo(false));
    ASSERT_FALSE(model.IsRedoEmpty());

    model.ChangeUnitSystem(LENGTH_MM, FORCE_N, false);

    EXPECT_TRUE(model.IsRedoEmpty());
    EXPECT_FALSE(model.Redo());
    EXPECT_TRUE(model.m_materials.empty());
}

// A model with only a UCS has no point and no material, so nothing is asked. Even so, the
// tolerance, the grid size and the UCS origin scale: 500 mm becomes 0.5 m.
TEST_F(UnitChangeTest, ModelWithoutPointsOrMaterialsScalesSettingsWithoutAsking)
{
    const double origin[2] = {500.0, 0.0};
    const double zero[2] = {0.0, 0.0};
    ASSERT_TRUE(model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "", origin, 0.0, zero, zero));
    model.ChangeUnitSystem(LENGTH_M, FORCE_KGF, false);
    EXPECT_TRUE(user.questions.empty());
    EXPECT_DOUBLE_EQ(model.m_tolerance, 0.001);
    EXPECT_DOUBLE_EQ(model.m_gridSize, 0.1);
    EXPECT_DOUBLE_EQ(model.FindUcs(1)->origin[0], 0.5);
    EXPECT_TRUE(model.IsUndoEmpty());
}

// Every magnitude a conversion may scale, in a fixed order.
std::vector<double> Magnitudes(const CSectModel& model)
{
    // Comparing this list before and after a refused change shows that none of these values moved.
    // The maps iterate by id, so the order repeats.
    std::vector<double> values = {model.m_tolerance, model.m_gridSize};
    for (const auto& [id, point] : model.m_points)
        values.insert(values.end(), {point->xy[0], point->xy[1]});
    for (const auto& [id, curve] : model.m_curves)
        values.push_back(curve->width);
    for (const auto& [id, section] : model.m_sections) {
        values.insert(values.end(), std::begin(section->results), std::end(section->results));
        values.push_back(section->location);
        for (const auto& [pointId, point] : section->points)
            values.insert(values.end(), {point->xy[0], point->xy[1]});
    }
    for (const auto& [id, material] : model.m_materials)
        values.push_back(material->elasticModulus);
    for (const auto& [id, ucs] : model.m_ucs) {
        // All four coordinate pairs of a UCS are listed, because any one of them may be the far
        // value.
        for (const double* xy : {ucs->enteredOrigin, ucs->axisPoint1, ucs->axisPoint2, ucs->origin})
            values.insert(values.end(), {xy[0], xy[1]});
    }
    return values;
}

// One magnitude placed where metres to millimetres (times 1000) takes it
// past what a project file holds: 2e147 m is 2e150 mm, past the largest
// coordinate.
struct FarMagnitude {
    const char* name;
    bool quiet;
    bool withDrawing;  // else the model holds no point and no material: no question
    // Writes the one far value into a model already filled by FillModel.
    void (*placeFar)(CSectModel&);
    // The exact text the single refusal box must show.
    const char* refusal;
};

const char* const kNotHeld = "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150.";
const char* const kSectionNotHeld = "Cannot change the unit system.\n\nThe location or the properties of section "
                                     "[1:S] would be too large to hold in the new units.";

const char* const kToleranceNotHeld =
    "Cannot change the unit system.\n\nThe tolerance would be too large to hold in the new units.";

class UnitChangeRefusal : public UnitChangeTest, public ::testing::WithParamInterface<FarMagnitude> {};

// Asked or quiet, with a drawing or with UCSs alone, the change is refused
// with the units, every number and both undo stores as they were.
TEST_P(UnitChangeRefusal, AConversionPastTheLargestCoordinateChangesNothing)
{
    const FarMagnitude& c = GetParam();
    FillModel();
    if (!c.withDrawing) {
        model.m_points.clear();
        model.m_materials.clear();
    }
    // Reading FillModel's numbers as metres makes the change to mm multiply every length by 1000.
    model.m_lengthUnit = LENGTH_M;
    c.placeFar(model);
    const std::vector<double> before = Magnitudes(model);
    // Recording the top id shows that a refused change adds no undo record.
    const int undoTop = model.m_undoTopId;
    // A queued yes lets the asked cases go on to conversion, where the bound check refuses.
    user.QueueAnswers({true});

    EXPECT_FALSE(model.ChangeUnitSystem(LENGTH_MM, FORCE_KN, c.quiet));
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{c.refusal});
    // A question comes first only when the call is not quiet and the model has a drawing. The
    // refusal follows the answer.
    EXPECT_EQ(user.questions.size(), c.quiet || !c.withDrawing ? 0u : 1u);
    EXPECT_EQ(model.m_lengthUnit, LENGTH_M);
    // The force unit also stays kgf, although kN was requested.
    EXPECT_EQ(model.m_forceUnit, FORCE_KGF);
    EXPECT_EQ(Magnitudes(model), before);
    EXPECT_EQ(model.m_undoTopId, undoTop);
    EXPECT_FALSE(model.IsUndoEmpty());
    EXPECT_FALSE(model.IsRedoEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnitChangeRefusal,
    ::testing::Values(
        FarMagnitude{"Point", false, true, [](CSectModel& m) { m.FindPoint(2)->xy[1] = -2e147; }, kNotHeld},
        FarMagnitude{"PointQuiet", true, true, [](CSectModel& m) { m.FindPoint(2)->xy[1] = -2e147; }, kNotHeld},
        FarMagnitude{"SectionPoint", false, true,
                     [](CSectModel& m) { m.FindSection(1)->points.at(1)->xy[0] = 2e147; }, kNotHeld},
        FarMagnitude{"CurveWidth", false, true, [](CSectModel& m) { m.FindCurve(1)->width = 2e147; },
                     "Width is invalid.\n\nIt should be a number between -1e+150 and 1e+150."},
        FarMagnitude{"UcsAxisPoint", false, true, [](CSectModel& m) { m.FindUcs(1)->axisPoint2[0] = 2e147; },
                     kNotHeld},
        FarMagnitude{"UcsOriginWithoutDrawing", false, false,
                     [](CSectModel& m) { m.FindUcs(1)->origin[0] = 2e147; }, kNotHeld},
        // A fourth power overflows long before a coordinate does: 1e300 m^4 is no number in mm^4.
        FarMagnitude{"SectionResult", false, true,
                     [](CSectModel& m) {
                         // Naming the section "S" gives the "[1:S]" that the refusal text shows.
                         m.FindSection(1)->name = "S";
                         // 1e300 m⁴ times 1e12 is 1e312, beyond the largest double.
                         m.FindSection(1)->results[RESULT_J] = 1e300;
                     },
                     kSectionNotHeld},
        FarMagnitude{"SectionLocation", true, true,
                     [](CSectModel& m) {
                         m.FindSection(1)->name = "S";
                         // 1e306 m times 1e3 is 1e309, also beyond the largest double, so the
                         // quiet call is refused without asking.
                         m.FindSection(1)->location = 1e306;
                     },
                     kSectionNotHeld},
        // The settings a project file holds as positive numbers: 1e306 m is no number in mm.
        FarMagnitude{"Tolerance", false, true, [](CSectModel& m) { m.m_tolerance = 1e306; }, kToleranceNotHeld},
        FarMagnitude{"ToleranceWithoutDrawing", false, false, [](CSectModel& m) { m.m_tolerance = 1e306; },
                     kToleranceNotHeld},
        FarMagnitude{"GridSizeQuiet", true, true, [](CSectModel& m) { m.m_gridSize = 1e306; },
                     "Cannot change the unit system.\n\nThe grid size would be too large to hold in the new units."},
        // kgf/m^2 to kN/mm^2 takes 9.80665e-9 of the modulus: 10 would fall below the least a material holds.
        FarMagnitude{"MaterialModulus", false, true, [](CSectModel& m) { m.FindMaterial(1)->elasticModulus = 10.0; },
                     "Cannot change the unit system.\n\nThe elastic modulus of material [1:Steel] would lie "
                     "outside what a material can hold in the new units."}),
    [](const ::testing::TestParamInfo<FarMagnitude>& info) { return std::string(info.param.name); });

// The least positive tolerance is no number a thousand times smaller.
TEST_F(UnitChangeTest, AToleranceThatWouldVanishInTheNewUnitsChangesNothing)
{
    // denorm_min times 1e-3 rounds to zero, so the tolerance would vanish in metres.
    model.m_tolerance = std::numeric_limits<double>::denorm_min();
    // A grid size of 1 scales to 0.001 without trouble, so only the tolerance causes the refusal.
    model.m_gridSize = 1.0;
    EXPECT_FALSE(model.ChangeUnitSystem(LENGTH_M, FORCE_KGF, false));
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Cannot change the unit system.\n\nThe tolerance would be "
                                                        "too small to hold in the new units."});
    EXPECT_EQ(model.m_lengthUnit, LENGTH_MM);
    EXPECT_EQ(model.m_tolerance, std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(model.m_gridSize, 1.0);
}

TEST_F(UnitChangeTest, SameUnitsChangeNothing)
{
    FillModel();
    // Asking for the units already in use asks nothing, scales nothing and keeps the undo history.
    model.ChangeUnitSystem(LENGTH_MM, FORCE_KGF, false);
    EXPECT_TRUE(user.questions.empty());
    EXPECT_FALSE(model.IsUndoEmpty());
    EXPECT_EQ(model.m_tolerance, 1.0);
}

} // namespace
