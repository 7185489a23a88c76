// A project file may hold only what the commands store: a number a command
// refuses, or a record that names one the file lacks, is refused when the file
// is read, naming the record, and the model stays new. Values at the edges of
// what the commands accept read back whole, and what the commands store at
// those edges saves and opens.

#include "ProjectFileTestSupport.h"
#include "model/TextFormat.h"
#include "model/UnitSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>

namespace {

// Checks the reader's rules on stored values against a small hand-built project. SmallProject
// holds the fields a case may change, Bytes encodes the whole file from it, and ExpectEachCase
// writes one file per ReplacedField. A case expects either a single box reading kDamaged plus its
// reason plus ")", with the model left new, or a read that writes back the very same bytes.
// Refused cases cover numbers, flags, alignments, point counts and references; the accepted cases
// sit just inside each limit. The last two tests go through CreateMaterial, CreateUcs and
// ChangeUnitSystem, and check that what those commands store saves and opens with the same stored
// content.
const std::string kDamaged = "Cannot read the TARVO/KLX project file.\n\n(Damaged file: ";
// Ends the UCS reasons: NaN and 1e300 are refused, while ±1e150 is accepted, so the limit is
// 1e+150 in size, inclusive.
const std::string kNotHeld = " that is not a number or is larger than 1e+150";

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The fields a case replaces, at the values of a small sound project: a
// calculated plane section of the rectangle 100 × 50 drawn as curves 1 to 4
// through points 1 to 4, with its centroid point 5 and one domain, a closed
// loop over the curves, one material and a UCS besides the GCS. The curve
// fields are those of curve 2. Flags are bytes, as the file holds them.
struct SmallProject {
    double elasticModulus = 2.1e5;
    double poissonRatio = 0.3;
    std::uint8_t hasLocation = 1;
    double location = 12.5;
    std::uint8_t calculated = 1;
    std::uint8_t modifiedByHand = 0;
    // Point 5 is written after the four corners; cases replace this id with ids the file does not
    // hold.
    int centroidPointId = 5;
    std::uint8_t domainUsed = 1;
    // The three values stored after point 5's x and y; the corner points hold zeros there.
    double centroidFurther[3] = {0.0, 0.0, 0.0};
    // In file order: A, Asx, Asy, Ixx, Iyy, Ixy, J, (+)Cx, (-)Cx, (+)Cy, (-)Cy.
    double results[RESULT_COUNT] = {5000.0, 4166.0, 4166.0, 1.0e6, 4.0e6, 0.0, 2.8e6, 50.0, 50.0, 25.0, 25.0};
    int alignment = ALIGN_CENTER;
    // Curve 2 belongs to section 1; an owning section of 0 is accepted only in the case that also
    // empties its closed loops.
    int owningSection = 1;
    std::vector<int> closedLoops = {1};
    // Curve 2 runs from corner 2 to corner 3.
    std::vector<int> points = {2, 3};
    // The entered origin and angle equal the stored origin and angle, and the axis points stay
    // zero for this UCS type.
    double enteredOrigin[2] = {10.0, 20.0};
    double enteredAngle = 30.0;
    double axisPoint1[2] = {0.0, 0.0};
    double axisPoint2[2] = {0.0, 0.0};
    double origin[2] = {10.0, 20.0};
    double angle = 30.0;
};

// The file, encoded by the test's own builder. Its counters lie past its ids,
// so a sound file reads back and writes again byte for byte.
std::string Bytes(const SmallProject& p)
{
    // Flags take one byte each, so a case can store 2 or 255 where only 0 or 1 belongs.
    const auto byte = [](std::uint8_t value) { return std::string(1, static_cast<char>(value)); };
    LayoutBytes file;
    // The header fields sit at the same offsets that the hostile test replaces: grid counts 50 and
    // 50, grid size 100.0, and length and force units 3.
    file.Int(20051227).Int(0).Int(50).Int(50).Double(100.0).Int(3).Int(3);
    // Next ids in the order of the collections in the file (sections, loops, curves, points,
    // materials, UCSs, groups); for example, points 1 to 5 give 6, and no groups gives 1.
    for (int nextId : {2, 2, 5, 6, 2, 3, 1})
        file.Int(nextId);
    // Tolerance 1.0 at offset 60 and angle step 10.0 at offset 68.
    file.Double(1.0).Double(10.0);

    // Section 1 is a plane section named Plate; the four ints and six reserved doubles are written
    // as they are, and no case changes them.
    file.UInt(1).Int(1).Int(SECTION_PLANE).Name("Plate").Int(1).Int(90).Int(90).Int(90);
    for (int reserved = 0; reserved < 6; ++reserved)
        file.Double(0.0);
    file.Raw(byte(p.hasLocation)).Double(p.location).Raw(byte(p.calculated)).Raw(byte(p.modifiedByHand));
    file.Int(p.centroidPointId).Int(1);
    for (double result : p.results)
        file.Double(result);
    // The section's own counters, before its one domain and its four empty collections.
    for (int nextId : {2, 1, 1, 1, 1})
        file.Int(nextId);
    file.UInt(1).Int(1).Raw(byte(p.domainUsed)).Int(1).IdList({});
    for (int emptyCollection = 0; emptyCollection < 4; ++emptyCollection)
        file.UInt(0);
    // The section's id list naming curves 1 to 4, the curves of the rectangle.
    file.IdList({1, 2, 3, 4});

    // Closed loop 1 over curves 1 to 4, with the last one written as -4.
    file.UInt(1).Int(1).IdList({1, 2, 3, -4});

    // Four curves, each written as id, alignment, a double, owning section, closed loop list and
    // point list; only curve 2 takes its values from SmallProject.
    file.UInt(4);
    file.Int(1).Int(ALIGN_CENTER).Double(0.0).Int(1).IdList({1}).IdList({1, 2});
    file.Int(2).Int(p.alignment).Double(0.0).Int(p.owningSection).IdList(p.closedLoops).IdList(p.points);
    file.Int(3).Int(ALIGN_CENTER).Double(0.0).Int(1).IdList({1}).IdList({3, 4});
    file.Int(4).Int(ALIGN_CENTER).Double(0.0).Int(1).IdList({1}).IdList({1, 4});

    const double corners[4][2] = {{0.0, 0.0}, {100.0, 0.0}, {100.0, 50.0}, {0.0, 50.0}};
    file.UInt(5);
    for (int id = 1; id <= 4; ++id)
        file.Int(id).Double(corners[id - 1][0]).Double(corners[id - 1][1]).Double(0.0).Double(0.0).Double(0.0);
    // The centroid (50, 25) is the middle of the 100 × 50 rectangle.
    file.Int(5).Double(50.0).Double(25.0);
    for (double further : p.centroidFurther)
        file.Double(further);

    file.UInt(1).Int(1).Name("Steel").Double(p.elasticModulus).Double(p.poissonRatio);

    // Two UCS records, with the GCS written first.
    file.UInt(2);
    AppendNewGcsRecord(file);
    file.Int(2).Name("UCS-2").Int(UCS_BY_ORIGIN_AND_ANGLE);
    file.Double(p.enteredOrigin[0]).Double(p.enteredOrigin[1]).Double(p.enteredAngle);
    file.Double(p.axisPoint1[0]).Double(p.axisPoint1[1]).Double(p.axisPoint2[0]).Double(p.axisPoint2[1]);
    file.Double(p.origin[0]).Double(p.origin[1]).Double(p.angle);

    // A group count of 0 ends the file; a sound file has nothing after it.
    file.UInt(0);
    return file.bytes;
}

struct ReplacedField {
    std::string name;
    std::function<void(SmallProject&)> replace;
    std::string reason;  // the refusal's reason; empty when the file reads whole
};

const std::string kModulus = "material [1] has an elastic modulus that is not a number greater than 0";
const std::string kRatio = "material [1] has a Poisson's ratio that is not a number in the range of 0~0.5";
const std::string kResult = "section [1] has a stored result that is not a finite number";
const std::string kAlignment = "curve [2] has an unknown alignment";
const std::string kTooFewPoints = "curve [2] has fewer than two points";

void ExpectRefusedWith(const std::string& bytes, const std::string& reason)
{
    ReportingModel reader;
    EXPECT_FALSE(ReadFromBytes(reader.model, bytes, true));
    // Requires exactly one box, with exactly this text, not just the right start.
    EXPECT_EQ(reader.user.BoxTexts(), std::vector<std::string>{kDamaged + reason + ")"});
    EXPECT_TRUE(reader.user.lines.empty());
    ExpectNewModel(reader.model);
}

void ExpectReadWhole(const std::string& bytes)
{
    ReportingModel reader;
    // Prints the box texts on failure, so a wrongly refused edge shows its reason.
    ASSERT_TRUE(ReadFromBytes(reader.model, bytes, true)) << ::testing::PrintToString(reader.user.BoxTexts());
    EXPECT_TRUE(reader.user.boxes.empty());
    // Writing back the same bytes shows that the read kept every field just as it was stored.
    EXPECT_EQ(ProjectBytes(reader.model), bytes);
}

// The small project with each case's field replaced.
void ExpectEachCase(const std::vector<ReplacedField>& cases)
{
    for (const ReplacedField& c : cases) {
        SCOPED_TRACE(c.name);
        SmallProject project;
        c.replace(project);
        // An empty reason marks a case that must be accepted.
        if (c.reason.empty())
            ExpectReadWhole(Bytes(project));
        else
            ExpectRefusedWith(Bytes(project), c.reason);
    }
}

TEST(ProjectFileStoredValuesTest, TheSmallProjectReadsWholeAndWritesBackByteForByte)
{
    ExpectReadWhole(Bytes(SmallProject{}));
}

TEST(ProjectFileStoredValuesTest, ANumberTheCommandsRefuseIsRefusedNamingItsRecord)
{
    std::vector<ReplacedField> cases = {
        {"E not a number", [](SmallProject& p) { p.elasticModulus = kNaN; }, kModulus},
        {"E 0", [](SmallProject& p) { p.elasticModulus = 0.0; }, kModulus},
        {"E just below the least", [](SmallProject& p) { p.elasticModulus = 0.99e-6; }, kModulus},
        // The damaged file that once kept the mesher busy for 15 s held this.
        {"E just below 0", [](SmallProject& p) { p.elasticModulus = -2.2493302822113037e-05; }, kModulus},
        {"E infinite", [](SmallProject& p) { p.elasticModulus = kInfinity; }, kModulus},
        {"ν not a number", [](SmallProject& p) { p.poissonRatio = kNaN; }, kRatio},
        {"ν -1", [](SmallProject& p) { p.poissonRatio = -1.0; }, kRatio},
        {"ν 0", [](SmallProject& p) { p.poissonRatio = 0.0; }, kRatio},
        {"ν 0.5", [](SmallProject& p) { p.poissonRatio = 0.5; }, kRatio},
        {"ν 0.6", [](SmallProject& p) { p.poissonRatio = 0.6; }, kRatio},
        {"ν just above the largest", [](SmallProject& p) { p.poissonRatio = 0.4999995; }, kRatio},
        {"location not a number", [](SmallProject& p) { p.location = kNaN; },
         "section [1] has a location that is not a finite number"},
        {"location infinite", [](SmallProject& p) { p.location = -kInfinity; },
         "section [1] has a location that is not a finite number"},
        {"entered origin x not a number", [](SmallProject& p) { p.enteredOrigin[0] = kNaN; },
         "UCS [2] has an entered origin" + kNotHeld},
        {"entered origin y 1e300", [](SmallProject& p) { p.enteredOrigin[1] = 1e300; },
         "UCS [2] has an entered origin" + kNotHeld},
        {"entered angle not a number", [](SmallProject& p) { p.enteredAngle = kNaN; },
         "UCS [2] has an entered angle" + kNotHeld},
        {"entered angle 1e300", [](SmallProject& p) { p.enteredAngle = 1e300; },
         "UCS [2] has an entered angle" + kNotHeld},
        {"first axis point not a number", [](SmallProject& p) { p.axisPoint1[0] = kNaN; },
         "UCS [2] has an axis point" + kNotHeld},
        {"second axis point 1e300", [](SmallProject& p) { p.axisPoint2[1] = 1e300; },
         "UCS [2] has an axis point" + kNotHeld},
        {"angle 1e300", [](SmallProject& p) { p.angle = 1e300; }, "UCS [2] has an angle" + kNotHeld},
        {"angle -1e300", [](SmallProject& p) { p.angle = -1e300; }, "UCS [2] has an angle" + kNotHeld},
    };
    // Names in file order, matching the indexes of results.
    const char* const resultNames[RESULT_COUNT] = {"A",  "Asx",   "Asy",   "Ixx",   "Iyy",  "Ixy",
                                                   "J", "(+)Cx", "(-)Cx", "(+)Cy", "(-)Cy"};
    // Each of the eleven results, set to NaN in turn, is refused with the same reason.
    for (int result = 0; result < RESULT_COUNT; ++result) {
        cases.push_back({std::string(resultNames[result]) + " not a number",
                         [result](SmallProject& p) { p.results[result] = kNaN; }, kResult});
    }
    cases.push_back({"Ixx infinite", [](SmallProject& p) { p.results[RESULT_IXX] = kInfinity; }, kResult});

    ExpectEachCase(cases);
}

TEST(ProjectFileStoredValuesTest, ACurveThatNamesWhatTheFileLacksOrHasTooFewPointsIsRefused)
{
    const std::vector<ReplacedField> cases = {
        {"a missing section", [](SmallProject& p) { p.owningSection = 9; },
         "curve [2] names section [9], which the file does not hold"},
        {"a missing closed loop", [](SmallProject& p) { p.closedLoops = {1, 7}; },
         "curve [2] names closed loop [7], which the file does not hold"},
        {"no points", [](SmallProject& p) { p.points = {}; }, kTooFewPoints},
        {"one point", [](SmallProject& p) { p.points = {2}; }, kTooFewPoints},
        {"alignment 0", [](SmallProject& p) { p.alignment = 0; }, kAlignment},
        {"alignment 4", [](SmallProject& p) { p.alignment = 4; }, kAlignment},
        {"alignment -1", [](SmallProject& p) { p.alignment = -1; }, kAlignment},
        {"alignment INT_MAX", [](SmallProject& p) { p.alignment = INT_MAX; }, kAlignment},
    };
    ExpectEachCase(cases);
}

TEST(ProjectFileStoredValuesTest, WhatEarlierBuildsKeptWithoutAWordIsRefusedNamingItsRecord)
{
    const std::string further = "point [5] has a further value that is not a finite number";
    const std::string area = "section [1] has a stored area that is negative";
    // FormatText fills in the id, so each centroid case carries the id it stored in its reason.
    const auto centroid = [](int id) {
        return ReplacedField{"centroid point " + std::to_string(id), [id](SmallProject& p) { p.centroidPointId = id; },
                             FormatText("section [1] names centroid point [%d], which the file does not hold", id)};
    };
    // The area case with -0.0 is refused, though -0.0 compares equal to 0; the "area +0" case
    // below is accepted, so the sign of zero decides.
    const std::vector<ReplacedField> cases = {
        {"further value NaN", [](SmallProject& p) { p.centroidFurther[0] = kNaN; }, further},
        {"further value inf", [](SmallProject& p) { p.centroidFurther[1] = kInfinity; }, further},
        {"further value -inf", [](SmallProject& p) { p.centroidFurther[2] = -kInfinity; }, further},
        centroid(-1),
        centroid(0),
        centroid(1000000),
        centroid(INT_MAX),
        {"area -1e300", [](SmallProject& p) { p.results[RESULT_A] = -1e300; }, area},
        {"area -0", [](SmallProject& p) { p.results[RESULT_A] = -0.0; }, area},
        {"location flag 2", [](SmallProject& p) { p.hasLocation = 2; },
         "section [1] has its location flag stored as 2, not 0 or 1"},
        {"calculated flag 255", [](SmallProject& p) { p.calculated = 255; },
         "section [1] has its calculated flag stored as 255, not 0 or 1"},
        {"modified by hand flag 2", [](SmallProject& p) { p.modifiedByHand = 2; },
         "section [1] has its modified by hand flag stored as 2, not 0 or 1"},
        {"domain's used flag 255", [](SmallProject& p) { p.domainUsed = 255; },
         "domain [1] has its used flag stored as 255, not 0 or 1"},
    };
    ExpectEachCase(cases);
}

TEST(ProjectFileStoredValuesTest, ValuesAtTheEdgesOfWhatTheCommandsStoreReadWhole)
{
    // Each value here sits just inside a refused case above: for example, E 1e-6 against 0.99e-6,
    // ν 0.499999 against 0.4999995, and UCS values of ±1e150 against 1e300.
    const std::vector<ReplacedField> cases = {
        {"E the least", [](SmallProject& p) { p.elasticModulus = 1e-6; }, ""},
        {"E 1e300", [](SmallProject& p) { p.elasticModulus = 1e300; }, ""},
        {"ν the least", [](SmallProject& p) { p.poissonRatio = 1e-6; }, ""},
        {"ν the largest", [](SmallProject& p) { p.poissonRatio = 0.499999; }, ""},
        {"location -1e300", [](SmallProject& p) { p.location = -1e300; }, ""},
        {"results far out", [](SmallProject& p) {
             p.results[RESULT_IXY] = -1e300;
             p.results[RESULT_J] = 1e300;
         }, ""},
        {"UCS at the largest coordinate", [](SmallProject& p) {
             p.enteredOrigin[0] = -1e150;
             p.axisPoint2[1] = 1e150;
             p.origin[0] = -1e150;
         }, ""},
        {"angles at the bound", [](SmallProject& p) {
             p.enteredAngle = 1e150;
             p.angle = -1e150;
         }, ""},
        {"further values far out", [](SmallProject& p) {
             p.centroidFurther[0] = -1e300;
             p.centroidFurther[2] = 1e300;
         }, ""},
        {"area +0, not calculated", [](SmallProject& p) {
             // With the section not calculated, a centroid id of 0 and an area of +0 are accepted,
             // while for a calculated section the id 0 is refused.
             p.calculated = 0;
             p.centroidPointId = 0;
             p.results[RESULT_A] = 0.0;
         }, ""},
        {"flags the other way", [](SmallProject& p) {
             p.hasLocation = 0;
             p.modifiedByHand = 1;
             p.domainUsed = 0;
         }, ""},
        {"alignment left", [](SmallProject& p) { p.alignment = ALIGN_LEFT; }, ""},
        {"alignment right", [](SmallProject& p) { p.alignment = ALIGN_RIGHT; }, ""},
        {"a closed curve of its own", [](SmallProject& p) {
             // A curve with no owning section and no loops whose points return to the start, 2 → 3
             // → 2.
             p.owningSection = 0;
             p.closedLoops = {};
             p.points = {2, 3, 2};
         }, ""},
    };
    ExpectEachCase(cases);
}

// What Create Material and Create UCS store at the edges of what they accept
// saves and opens; one step further they refuse, so no such file is written.
TEST(ProjectFileStoredValuesTest, WhatTheCommandsStoreAtTheirEdgesSavesAndOpens)
{
    ReportingModel drawn;
    // Takes the least accepted modulus and ratio, 1e-6 each; the next call takes the ratio just
    // under 0.5.
    ASSERT_TRUE(drawn.model.CreateMaterial(1, "Least", 1e-6, 1e-6));
    ASSERT_TRUE(drawn.model.CreateMaterial(2, "Largest", 1e300, 0.5 - 1e-6));
    // A ratio of 0.5 is refused with a box, so such a material never reaches a file.
    EXPECT_FALSE(drawn.model.CreateMaterial(3, "Half", 2e5, 0.5));
    const double origin[2] = {-1e150, 1e150};
    const double unused[2] = {0.0, 0.0};
    ASSERT_TRUE(drawn.model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "Far", origin, -1e150, unused, unused));
    // An angle of 1.5e150 passes the 1e+150 bound and is refused, while -1e150 is accepted.
    EXPECT_FALSE(drawn.model.CreateUcs(UCS_BY_ORIGIN_AND_ANGLE, "Further", origin, 1.5e150, unused, unused));
    // Exactly two boxes, in the order of the two refused calls; the accepted calls raise none.
    EXPECT_EQ(drawn.user.BoxTexts(),
              (std::vector<std::string>{"Poisson's ratio should be in the range of 0~0.5.",
                                        "Angle is invalid.\n\nIt should be a number between -1e+150 and 1e+150."}));

    ReportingModel reader;
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(drawn.model)))
        << ::testing::PrintToString(reader.user.BoxTexts());
    EXPECT_EQ(reader.model.m_materials.size(), 2u);
    EXPECT_EQ(reader.model.m_ucs.size(), 2u);
    ExpectSameStoredContent(drawn.model, reader.model);
}

// The unit change refuses to take the tolerance or the grid size past a
// positive number, before anything changes; converted or refused, the
// project saves and opens. In metres, changed to millimetres.
TEST(ProjectFileStoredValuesTest, TheUnitChangeKeepsTheToleranceAndGridSizeAProjectFileHolds)
{
    struct Case {
        const char* name;
        double tolerance;
        double gridSize;
        bool withPoint;  // else the project is empty and no question is asked
        bool converts;
    };
    // Metres to millimetres multiplies by 1000: 1e306 would become 1e309, past the largest double,
    // so it is refused, while 1e300 and 1e302 become 1e303 and 1e305 and convert.
    const Case cases[] = {
        {"tolerance 1e306, empty", 1e306, 1e306, false, false},
        {"tolerance 1e306, a point", 1e306, 1e306, true, false},
        {"grid size 1e306", 1.0, 1e306, true, false},
        {"tolerance 1e300, grid size 1e302", 1e300, 1e302, true, true},
        {"a usual project", 0.001, 0.1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportingModel drawn;
        drawn.model.m_lengthUnit = LENGTH_M;
        drawn.model.m_tolerance = c.tolerance;
        drawn.model.m_gridSize = c.gridSize;
        if (c.withPoint) {
            drawn.model.m_points[1] = MakePoint(1, 2.0, 3.0);
            drawn.model.m_nextPointId = 2;
        }
        const std::string before = ProjectBytes(drawn.model);
        // Answers yes to a question if one is asked; in the empty case none is asked, and the
        // change is still refused.
        drawn.user.QueueAnswers({true});

        EXPECT_EQ(drawn.model.ChangeUnitSystem(LENGTH_MM, drawn.model.m_forceUnit, false), c.converts);
        if (c.converts) {
            EXPECT_TRUE(drawn.user.boxes.empty()) << ::testing::PrintToString(drawn.user.BoxTexts());
            EXPECT_EQ(drawn.model.m_lengthUnit, LENGTH_MM);
            // Tolerance and grid size are both multiplied by 1000, from metres to millimetres.
            EXPECT_DOUBLE_EQ(drawn.model.m_tolerance, c.tolerance * 1000.0);
            EXPECT_DOUBLE_EQ(drawn.model.m_gridSize, c.gridSize * 1000.0);
            if (c.withPoint) {
                // The point's y of 3.0 m becomes 3000 mm.
                EXPECT_DOUBLE_EQ(drawn.model.m_points.at(1)->xy[1], 3000.0);
            }
        } else {
            EXPECT_EQ(drawn.user.boxes.size(), 1u);
            // A refusal must leave the project byte for byte as it was before the change.
            EXPECT_TRUE(ProjectBytes(drawn.model) == before) << "the project changed";
        }

        // Whether converted or refused, the project the model now holds must save and open.
        ReportingModel reader;
        ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(drawn.model)))
            << ::testing::PrintToString(reader.user.BoxTexts());
        ExpectSameStoredContent(drawn.model, reader.model);
    }
}

} // namespace
