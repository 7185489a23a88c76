// Curve > Closed Loop > Register and Unregister.

#include "TopologyTestSupport.h"

namespace {

const std::string kLead = "Cannot register a new closed loop.\n\n";

// A fixture whose helpers draw curves through points looked up by exact coordinates. Curves that
// meet at the same coordinates therefore share point ids, and the chain checks in these tests rely
// on that.
class ClosedLoopsTest : public TopologyTest {
protected:
    // A point at exactly these coordinates, shared by every curve through it.
    int PointAt(double x, double y)
    {
        // This is a linear scan with exact floating-point equality and it returns the first match.
        // Ends 0.25 apart, as in the merge tests, stay two distinct points until registration
        // merges them.
        for (const auto& [id, point] : model.m_points) {
            if (point->xy[0] == x && point->xy[1] == y)
                return id;
        }
        return AddPoint(x, y);
    }

    // Each position becomes a point id, reusing existing ones. For example,
    // {0,0},{10,0},{10,10},{0,0} gives ids p1, p2, p3, p1, so the curve ends on its own start
    // point and counts as closed.
    int Draw(const std::vector<std::vector<double>>& positions)
    {
        std::vector<int> ids;
        for (const auto& p : positions)
            ids.push_back(PointAt(p[0], p[1]));
        return AddCurveThrough(ids);
    }

    // The loop must exist, because the result of FindClosedLoop is dereferenced. A negative id in
    // the result marks a curve walked against its drawn point order.
    std::vector<int> LoopCurves(int loopId) const { return model.FindClosedLoop(loopId)->curveIds; }

    // Pairs the model state with the undo and redo tops. Refusal tests can then check that no undo
    // action was opened as well as that nothing changed. The defaulted == compares all three
    // members.
    struct Snapshot {
        ModelState state;
        int undoTop;
        int redoTop;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const { return {CaptureState(model), model.m_undoTopId, model.m_redoTopId}; }
};

// One curve that starts and ends at (0,0) becomes loop 1 of kind 0. The test checks the curve's
// back-reference, the two printed lines, the newcomer list and the undo title.
TEST_F(ClosedLoopsTest, SingleClosedCurveRegistersAndUndoes)
{
    const int circle = Draw({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    const ModelState before = CaptureState(model);

    ASSERT_TRUE(model.RegisterClosedLoop({circle}));

    EXPECT_EQ(LoopCurves(1), std::vector<int>{circle});
    EXPECT_EQ(model.FindClosedLoop(1)->kind, 0);
    EXPECT_EQ(model.FindCurve(circle)->closedLoopIds, std::vector<int>{1});
    EXPECT_EQ(UndoTitle(), "Register new closed loop");
    EXPECT_EQ(user.lines, (std::vector<std::string>{"New closed loop [1] is registered by 1 curve(s).",
                                                     "> Curve ID(s): 1"}));
    std::vector<int> newcomers;
    model.GetNewcomerClosedLoops(newcomers);
    EXPECT_EQ(newcomers, std::vector<int>{1});
    ExpectUndoRedoRestores(before);
}

// Curves are given as coordinate lists and drawn in order, so they get ids 1, 2 and so on. The
// loop field holds the expected signed ids in chain order.
struct DirectionCase {
    const char* name;
    std::vector<std::vector<std::vector<double>>> curves;
    std::vector<int> loop;
};

class LoopDirectionTest : public ClosedLoopsTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(LoopDirectionTest, FollowsTheChaining)
{
    std::vector<int> ids;
    for (const auto& curve : GetParam().curves)
        ids.push_back(Draw(curve));
    ASSERT_TRUE(model.RegisterClosedLoop(ids));
    EXPECT_EQ(LoopCurves(1), GetParam().loop);
}

// EndToStart runs 1 forward to (10,0), then 2 forward back to (0,0). BothFromPToQ draws both
// curves (0,0) to (10,0), so one of them must be reversed: the loop walks 1 backwards to (0,0),
// then 2 forwards. ThreeCurves starts with curve 2 reversed, from (0,10) down to (0,0), then takes
// 1 to (10,0) and 3 to (0,10).
INSTANTIATE_TEST_SUITE_P(
    Table, LoopDirectionTest,
    ::testing::Values(DirectionCase{"EndToStart", {{{0, 0}, {5, 5}, {10, 0}}, {{10, 0}, {5, -5}, {0, 0}}}, {1, 2}},
                      DirectionCase{"BothFromPToQ", {{{0, 0}, {5, 5}, {10, 0}}, {{0, 0}, {5, -5}, {10, 0}}}, {-1, 2}},
                      DirectionCase{"ThreeCurves",
                                    {{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}, {{10, 0}, {0, 10}}},
                                    {-2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Setting m_nextCurveId before each draw gives the ids 4, 7 and 9 instead of 1, 2 and 3. The
// printed line joins them with " - " in loop order.
TEST_F(ClosedLoopsTest, PrintsTheCurveIdsInLoopOrder)
{
    model.m_nextCurveId = 4;
    const int a = Draw({{0, 0}, {10, 0}});
    model.m_nextCurveId = 7;
    const int b = Draw({{10, 0}, {0, 10}});
    model.m_nextCurveId = 9;
    const int c = Draw({{0, 10}, {0, 0}});
    ASSERT_TRUE(model.RegisterClosedLoop({a, b, c}));
    EXPECT_EQ(user.LastLine(), "> Curve ID(s): 4 - 7 - 9");
}

// Describes one refused registration: the curves to draw, whether a loop over the first three
// already exists, and the one box text expected.
struct LoopRefusal {
    const char* name;
    std::vector<std::vector<std::vector<double>>> curves;
    bool registerFirstThree;  // a loop over curves 1, 2, 3 exists
    std::string text;
};

class LoopRefusalTest : public ClosedLoopsTest, public ::testing::WithParamInterface<LoopRefusal> {};

// A refusal leaves the model and both undo tops as they were. It shows exactly one box and prints
// no line.
TEST_P(LoopRefusalTest, RefusesAndLeavesNoTrace)
{
    std::vector<int> ids;
    for (const auto& curve : GetParam().curves)
        ids.push_back(Draw(curve));
    // The fixture is fresh for each case, so the first three drawn curves have ids 1, 2 and 3.
    if (GetParam().registerFirstThree)
        AddLoop({1, 2, 3});
    // The snapshot is taken after setup, so only the registration attempt is compared.
    const Snapshot before = Take();

    EXPECT_FALSE(model.RegisterClosedLoop(ids));

    EXPECT_EQ(Take(), before);
    EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{GetParam().text});
    EXPECT_TRUE(user.lines.empty());
}

// Three lines that meet at (0,0), (10,0) and (0,10) and close a triangle through shared points.
const std::vector<std::vector<std::vector<double>>> kTriangle = {{{0, 0}, {10, 0}}, {{10, 0}, {0, 10}},
                                                                 {{0, 10}, {0, 0}}};

// Coincide pairs a closed curve along y=0 with a line at y=0.5 over the same span. Overlap shares
// the stretch x=5..10 on y=0. NotSimplyConnected adds a separate segment to the triangle.
// TriangleWithATail leaves a dangling end at (-10,-10). The geometric refusals carry kLead; the
// already-registered and not-closed texts do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopRefusalTest,
    ::testing::Values(
        LoopRefusal{"Coincide", {{{0, 0}, {10, 0}, {10, 10}, {0, 0}}, {{10, 0.5}, {0, 0.5}}}, false,
                    kLead + "Curves [1] and [2] coincide."},
        LoopRefusal{"Overlap", {{{0, 0}, {10, 0}}, {{5, 0}, {15, 0}}}, false, kLead + "Curves [1] and [2] overlap."},
        LoopRefusal{"AlreadyRegistered", kTriangle, true,
                    "Selected curves are already registered as a closed loop [1]."},
        LoopRefusal{"NotSimplyConnected",
                    {{{0, 0}, {10, 0}}, {{10, 0}, {0, 10}}, {{0, 10}, {0, 0}}, {{20, 0}, {30, 0}}}, false,
                    kLead + "Closed loop should be a simply-connected chain and be connected at the points exactly."},
        LoopRefusal{"OneOpenCurve", {{{0, 0}, {10, 0}, {10, 10}}}, false, "Selected curve is not closed."},
        LoopRefusal{"TriangleWithATail",
                    {{{0, 0}, {10, 0}}, {{10, 0}, {0, 10}}, {{0, 10}, {0, 0}}, {{0, 0}, {-10, -10}}}, false,
                    "Selected curves are not closed."},
        // The near ends merge first; the chain still does not close, and
        // the merge is taken back.
        LoopRefusal{"OpenAfterMerging", {{{0, 0}, {10, 0}}, {{10.25, 0}, {20, 5}}}, false,
                    "Selected curves are not closed."}),
    [](const auto& info) { return std::string(info.param.name); });

// With one curve selected the message reads "Selected curve is" instead of "Selected curves are".
TEST_F(ClosedLoopsTest, SingleCurveAlreadyRegistered)
{
    const int circle = Draw({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    AddLoop({circle});
    EXPECT_FALSE(model.RegisterClosedLoop({circle}));
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{"Selected curve is already registered as a closed loop [1]."});
}

// The ends (10,0) and (10.25,0) are 0.25 apart, so Draw keeps them as separate points.
// Registration merges them as an undo step of its own, so the undo top is 2 (merge, then loop) and
// three lines are printed. Afterwards a's end and b's start are one id.
TEST_F(ClosedLoopsTest, MergesPointsWithinToleranceInItsOwnStep)
{
    const int a = Draw({{0, 0}, {10, 0}});
    const int b = Draw({{10.25, 0}, {0, 10}});
    const int c = Draw({{0, 10}, {0, 0}});
    ASSERT_TRUE(model.RegisterClosedLoop({a, b, c}));
    EXPECT_EQ(model.m_undoTopId, 2);
    EXPECT_EQ(user.lines.size(), 3u);  // the merge's line, then the loop's two
    EXPECT_EQ(UndoTitle(), "Register new closed loop");
    EXPECT_EQ(CurvePoints(a)[1], CurvePoints(b)[0]);
}

// Curve 1 is placed in two loops, so a third loop over it raises a question whose default is No.
// Answering No changes nothing.
TEST_F(ClosedLoopsTest, ThirdLoopOnACurveIsAskedFirst)
{
    const std::vector<int> triangle = {Draw(kTriangle[0]), Draw(kTriangle[1]), Draw(kTriangle[2])};
    const int other = Draw({{10, 0}, {10, 10}, {0, 10}});
    const int circle = Draw({{0, 0}, {10, 0}, {-5, -5}, {0, 0}});
    AddLoop({triangle[0], circle});  // shapes do not matter to the question
    AddLoop({triangle[0], other});
    const Snapshot before = Take();

    // The queued answer replies No to the next question asked.
    user.QueueAnswers({false});
    EXPECT_FALSE(model.RegisterClosedLoop(triangle));
    EXPECT_EQ(Take(), before);
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_FALSE(user.questions[0].yesIsDefault);
    EXPECT_EQ(user.questions[0].text,
              "Curve [1] already belongs to two closed loops.\n\nIn the normal line section, a curve can belong to "
              "two closed loops at most.\n\nReally register these curves as a new closed loop?");

    // The question counts the curves in exactly two loops: the curve already
    // in three was asked about at its third and is not counted.
    AddLoop({triangle[0], other});
    // Curve 1 now has three loops and curve 2 has two. The question names only curve 2, and after
    // a Yes the counts become 4 and 3.
    AddLoop({triangle[1], other});
    AddLoop({triangle[1], circle});
    user.ClearRecords();
    user.QueueAnswers({true});
    ASSERT_TRUE(model.RegisterClosedLoop(triangle));
    ASSERT_EQ(user.questions.size(), 1u);
    EXPECT_EQ(user.questions[0].text,
              "Curve [2] already belongs to two closed loops.\n\nIn the normal line section, a curve can belong to "
              "two closed loops at most.\n\nReally register these curves as a new closed loop?");
    EXPECT_EQ(model.FindCurve(triangle[0])->closedLoopIds.size(), 4u);
    EXPECT_EQ(model.FindCurve(triangle[1])->closedLoopIds.size(), 3u);
}

// A fourth loop over a curve already in three registers without a question
// that would tell a wrong count.
TEST_F(ClosedLoopsTest, FourthLoopOnACurveIsNotAskedAgain)
{
    // A closed square through (0,0) is paired by AddLoop with three small closed curves through
    // the same point, giving it three loops. Registering the square alone as a fourth loop asks
    // nothing and adds one loop.
    const int square = Draw({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    for (const std::vector<std::vector<double>>& other :
         {std::vector<std::vector<double>>{{0, 0}, {5, -5}, {0, 0}}, {{0, 0}, {-5, 5}, {0, 0}}, {{0, 0}, {5, 15}, {0, 0}}})
        AddLoop({square, Draw(other)});
    ASSERT_EQ(model.FindCurve(square)->closedLoopIds.size(), 3u);
    const int loopsBefore = static_cast<int>(model.m_closedLoops.size());

    ASSERT_TRUE(model.RegisterClosedLoop({square}));

    EXPECT_TRUE(user.questions.empty());
    EXPECT_EQ(model.FindCurve(square)->closedLoopIds.size(), 4u);
    EXPECT_EQ(static_cast<int>(model.m_closedLoops.size()), loopsBefore + 1);
}

// A line section over the triangle, with calculated properties and a centroid point. Registering
// the loop marks the properties as not calculated and deletes the centroid; undoing brings both
// back.
TEST_F(ClosedLoopsTest, InvalidatesTheCalculatedLineSection)
{
    const std::vector<int> triangle = {Draw(kTriangle[0]), Draw(kTriangle[1]), Draw(kTriangle[2])};
    const int centroid = AddPoint(3, 3);
    T_SECTION_D& section = AddSection(SECTION_LINE, triangle, centroid);
    const int sectionId = section.id;

    ASSERT_TRUE(model.RegisterClosedLoop(triangle));

    EXPECT_FALSE(model.FindSection(sectionId)->propertiesCalculated);
    EXPECT_EQ(model.FindPoint(centroid), nullptr);
    EXPECT_EQ(user.BoxTexts(),
              std::vector<std::string>{"The properties of 1 line section are invalidated.\n\nRe-calculate the "
                                       "properties using [Properties]-[Calculate]."});
    ASSERT_TRUE(model.Undo(false));
    EXPECT_TRUE(model.FindSection(sectionId)->propertiesCalculated);
    EXPECT_NE(model.FindPoint(centroid), nullptr);
}

// The second loop lists its curves as reversed ids. The printed line still shows "1 - 3" without
// signs, and the undo title counts two loops.
TEST_F(ClosedLoopsTest, UnregistersLoopsThatShareACurve)
{
    const int shared = Draw({{0, 0}, {10, 0}});
    const int above = Draw({{10, 0}, {5, 5}, {0, 0}});
    const int below = Draw({{10, 0}, {5, -5}, {0, 0}});
    const int first = AddLoop({shared, above});
    const int second = AddLoop({-shared, -below});
    const ModelState before = CaptureState(model);

    ASSERT_TRUE(model.UnregisterClosedLoops({first, second}));

    EXPECT_TRUE(model.m_closedLoops.empty());
    EXPECT_TRUE(model.FindCurve(shared)->closedLoopIds.empty());
    EXPECT_EQ(UndoTitle(), "Unregister 2 closed loops");
    EXPECT_EQ(user.lines, (std::vector<std::string>{"Closed loop [1] is unregistered.", "> Curve ID(s): 1 - 2",
                                                     "Closed loop [2] is unregistered.", "> Curve ID(s): 1 - 3"}));
    ExpectUndoRedoRestores(before);
}

// Loop 8 does not exist. Wherever it stands in the list, the call unregisters nothing, even when
// the present loop comes before it. It reports the same box each time.
TEST_F(ClosedLoopsTest, UnregisterWithAMissingLoopChangesNothing)
{
    const int circle = Draw({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    const int loop = AddLoop({circle});
    const Snapshot before = Take();
    const struct {
        const char* name;
        std::vector<int> loopIds;
    } cases[] = {
        {"missing after a present one", {loop, 8}},
        {"missing before a present one", {8, loop}},
        {"missing alone", {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are cleared on each pass so each case's box is checked alone.
        user.boxes.clear();
        EXPECT_FALSE(model.UnregisterClosedLoops(c.loopIds));
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(model.FindCurve(circle)->closedLoopIds, std::vector<int>{loop});
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{"Cannot find closed loop [ID:8] object."});
        EXPECT_TRUE(user.lines.empty());
    }
}

// A repeated id is handled once: the title counts one loop and no box is shown for the second
// occurrence.
TEST_F(ClosedLoopsTest, UnregisterActsOnceOnARepeatedLoop)
{
    const int circle = Draw({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    const int loop = AddLoop({circle});
    const ModelState before = CaptureState(model);

    ASSERT_TRUE(model.UnregisterClosedLoops({loop, loop}));

    EXPECT_EQ(model.FindClosedLoop(loop), nullptr);
    EXPECT_TRUE(model.FindCurve(circle)->closedLoopIds.empty());
    EXPECT_EQ(UndoTitle(), "Unregister 1 closed loop");
    EXPECT_EQ(user.lines, (std::vector<std::string>{"Closed loop [1] is unregistered.", "> Curve ID(s): 1"}));
    EXPECT_TRUE(user.boxes.empty());
    ExpectUndoRedoRestores(before);
}

} // namespace
