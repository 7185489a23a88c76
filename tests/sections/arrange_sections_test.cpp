// Section > Arrange in the model: matrix sizes, cells, the orders, the
// questions, arranging inside the caller's action, and the detaching that
// keeps shared points from being dragged along.

#include "SectionCommandSupport.h"
#include "support/SectionCentre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Fixture for Section > Arrange: it builds sections, calls ArrangeSections and judges placement by
// where each section's curves end up, comparing their centres rather than point ids.
class ArrangeSectionsTest : public SectionCommandTest {
protected:
    // A 10 long horizontal line section per id, each at its own height.
    std::vector<int> LineSections(int count)
    {
        // Each section is one horizontal curve from (0, 20k) to (10, 20k), so every extent is 10
        // wide and 0 high whatever count is asked for.
        std::vector<int> ids;
        for (int k = 0; k < count; ++k)
            ids.push_back(AssembleLineSection({Draw({{0, 20.0 * k}, {10, 20.0 * k}})}));
        return ids;
    }

    bool Arrange(const std::vector<int>& ids, int mode, int rows = 0, int columns = 0, bool newAction = true)
    {
        // Rows and columns of 0 leave the matrix size to be derived; newAction false records the
        // arrangement into an undo action the caller has already opened instead of starting one.
        return model.ArrangeSections(ids, mode, rows, columns, newAction);
    }

    std::array<double, 2> CurveCentre(int sectionId) const { return SectionCurveCentre(model, sectionId); }

    // The sections as the matrix shows them: top row first, left to right.
    std::vector<int> ReadingOrder(const std::vector<int>& ids) const
    {
        std::vector<int> order = ids;
        // Higher centres first, then leftmost; centres are compared exactly, so sections in one
        // matrix row must land on exactly the same height, e.g. (-5.25, 5.25) before (5.25, 5.25)
        // before (-5.25, -5.25).
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            const auto ca = CurveCentre(a);
            const auto cb = CurveCentre(b);
            return ca[1] != cb[1] ? ca[1] > cb[1] : ca[0] < cb[0];
        });
        return order;
    }
};

// One matrix request: how many of the ten sections, the rows and columns asked for (0 for none),
// and the one line expected to be printed.
struct LayoutCase {
    int count;
    int rows;
    int columns;
    std::string line;
};

TEST_F(ArrangeSectionsTest, MatrixSizeIsGivenOrDerived)
{
    // Rows alone give columns of ceil(10 / 3) = 4; columns alone give rows of ceil(10 / 4) = 3;
    // when both are given the rows stand and the columns are derived again, so 20 and 2 give 20 X
    // 1 and 2 and 2 give 2 X 5; with neither, 10 sections make 4 X 3.
    const std::vector<LayoutCase> cases = {
        {10, 0, 0, "10 sections are arranged in 4 X 3 matrix."},
        {2, 0, 0, "2 sections are arranged in 2 X 1 matrix."},
        {4, 0, 0, "4 sections are arranged in 2 X 2 matrix."},
        {10, 3, 0, "10 sections are arranged in 3 X 4 matrix."},
        {10, 20, 2, "10 sections are arranged in 20 X 1 matrix."},
        {10, 2, 2, "10 sections are arranged in 2 X 5 matrix."},
        {10, 0, 4, "10 sections are arranged in 3 X 4 matrix."},
        {6, 2, 3, "6 sections are arranged in 2 X 3 matrix."},
    };
    // The same ten sections serve every case; each case arranges only the first count of them,
    // starting from wherever the previous case left them.
    const std::vector<int> all = LineSections(10);
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.line);
        user.ClearRecords();
        // Each arrangement must add exactly one undo action, checked against the top id taken just
        // before it.
        const int undoTop = model.m_undoTopId;
        ASSERT_TRUE(Arrange({all.begin(), all.begin() + c.count}, 0, c.rows, c.columns));
        EXPECT_EQ(user.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(model.m_undoTopId, undoTop + 1);
        EXPECT_EQ(UndoTitle(), "Arrange all sections");
    }
}

// Rows or columns far past the count: the other side is derived as a whole
// number of lines (never none), the line names the matrix the sections were
// placed in, and the matrix is centred on the origin. Two 10 long lines make
// cells of 10.5 by 0.5.
struct FarMatrixCase {
    int rows;
    int columns;
    std::string line;
    std::array<double, 2> firstCentre;  // the second lies one cell on, along its row or down its column
};

TEST_F(ArrangeSectionsTest, RowsOrColumnsFarPastTheCountStillMakeAMatrix)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // Rows of 2000000 give a column 2000000 × 0.5 = 1e6 high centred on the origin, so the top
    // cell's centre is at 5e5 − 0.25; columns of 2000000 put the first centre at −(2000000 × 10.5)
    // / 2 + 5.25. A given side overrides the other, and negative rows give the derived 2 X 1 even
    // beside a large column count.
    const std::vector<FarMatrixCase> cases = {
        {2000000, 0, "2 sections are arranged in 2000000 X 1 matrix.", {0.0, 2000000 * 0.25 - 0.25}},
        {2000000, 7, "2 sections are arranged in 2000000 X 1 matrix.", {0.0, 2000000 * 0.25 - 0.25}},
        {1999999, 0, "2 sections are arranged in 1999999 X 1 matrix.", {0.0, 1999999 * 0.25 - 0.25}},
        {0, 2000000, "2 sections are arranged in 1 X 2000000 matrix.", {-2000000 * 5.25 + 5.25, 0.0}},
        {kMost, kMost, "2 sections are arranged in 2147483647 X 1 matrix.", {0.0, kMost * 0.25 - 0.25}},
        {0, kMost, "2 sections are arranged in 1 X 2147483647 matrix.", {-kMost * 5.25 + 5.25, 0.0}},
        {kLeast, kLeast, "2 sections are arranged in 2 X 1 matrix.", {0.0, 0.25}},
        {-1, 2000000, "2 sections are arranged in 2 X 1 matrix.", {0.0, 0.25}},
    };
    const std::vector<int> ids = LineSections(2);
    for (const FarMatrixCase& c : cases) {
        SCOPED_TRACE(c.line);
        user.ClearRecords();
        ASSERT_TRUE(Arrange(ids, 0, c.rows, c.columns));
        EXPECT_EQ(user.lines, std::vector<std::string>{c.line});
        EXPECT_TRUE(user.boxes.empty());
        // The expected first centre has a y of 0 only when the sections sit in one row; the second
        // then lies a cell width of 10.5 to its right, otherwise a cell height of 0.5 below.
        const bool inOneRow = c.firstCentre[1] == 0.0;
        const std::array<double, 2> second = {c.firstCentre[0] + (inOneRow ? 10.5 : 0.0),
                                              c.firstCentre[1] - (inOneRow ? 0.0 : 0.5)};
        for (const auto& [id, centre] : {std::pair{ids[0], c.firstCentre}, std::pair{ids[1], second}}) {
            // The tolerance grows with the coordinates: at kMost columns the first centre is about
            // −1.13e10, so it allows about 0.011 there and about 1e-9 near the origin.
            const double near = 1e-12 * (std::abs(centre[0]) + std::abs(centre[1])) + 1e-9;
            EXPECT_NEAR(CurveCentre(id)[0], centre[0], near);
            EXPECT_NEAR(CurveCentre(id)[1], centre[1], near);
        }
    }
}

TEST_F(ArrangeSectionsTest, CellsTakeTheLargestExtentAndATwentiethOfItAsMargin)
{
    // Extents of 100 by 10 and 20 by 40: the largest width and height, 100 and 40, each gain a
    // margin of 100 / 20 = 5, which gives the cells their size.
    const int wide = GeneratePlane(DrawRectangle(500, 500, 600, 510));
    const int tall = GeneratePlane(DrawRectangle(-300, 0, -280, 40));
    ClearRecordsAndUndo();
    const SectionCommandState before = CaptureSections();

    // The list puts tall first, yet wide was created first and lands in the upper cell: mode 0
    // follows creation order, not the order passed.
    ASSERT_TRUE(Arrange({tall, wide}, 0));

    // Cells of 105 by 45 in 2 rows of 1 column, centred on (0, 22.5) and (0, -22.5).
    const auto wideCentre = CurveCentre(wide);
    const auto tallCentre = CurveCentre(tall);
    EXPECT_NEAR(wideCentre[0], 0.0, 1e-9);
    EXPECT_NEAR(wideCentre[1], 22.5, 1e-9);
    EXPECT_NEAR(tallCentre[0], 0.0, 1e-9);
    EXPECT_NEAR(tallCentre[1], -22.5, 1e-9);
    // Wide's own points move by the shift that takes its centre (550, 505) to (0, 22.5).
    ExpectOwnPointsShiftedBy(wide, before, -550.0, 22.5 - 505.0);
    ExpectUndoRedoRestoresSections(before);
}

TEST_F(ArrangeSectionsTest, FourEqualSquaresFillTwoByTwoCellsInCreationOrder)
{
    // Four squares of 10 scattered by 100 in x and 300 in y; where they start has no bearing on
    // the cells they fill.
    std::vector<int> ids;
    for (int k = 0; k < 4; ++k)
        ids.push_back(SquareSection(100.0 * k, 300.0 * (k % 2), 10));
    ClearRecordsAndUndo();

    // Handed over shuffled, while the expected centres below follow creation order.
    ASSERT_TRUE(Arrange({ids[3], ids[1], ids[2], ids[0]}, 0));

    // Cells of 10 + 0.5 = 10.5 make a 21 by 21 matrix centred on the origin, so cell centres sit
    // at ±5.25, top row first, left to right.
    const std::vector<std::array<double, 2>> centres = {{-5.25, 5.25}, {5.25, 5.25}, {-5.25, -5.25}, {5.25, -5.25}};
    for (size_t k = 0; k < ids.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(CurveCentre(ids[k])[0], centres[k][0], 1e-9);
        EXPECT_NEAR(CurveCentre(ids[k])[1], centres[k][1], 1e-9);
    }
    EXPECT_EQ(user.lines, std::vector<std::string>{"4 sections are arranged in 2 X 2 matrix."});
}

TEST_F(ArrangeSectionsTest, LineSectionExtentCoversItsWallBand)
{
    const int wall = Draw({{0, 0}, {100, 0}});
    // A left-aligned wall 10 wide on a line running +x: the section's box takes in the band from y
    // 0 to 10, not only the bare line.
    model.FindCurve(wall)->alignment = ALIGN_LEFT;
    model.FindCurve(wall)->width = 10.0;
    const int id = AssembleLineSection({wall});
    // A bare 10 long line far above, whose extent adds nothing beyond the wall's 100 by 10.
    const int other = AssembleLineSection({Draw({{0, 500}, {10, 500}})});

    ASSERT_TRUE(Arrange({id, other}, 0));

    // The box covers the whole band, 100 by 10, rather than the line's 100 by 0.
    EXPECT_EQ(Section(id).box.low[0], 0.0);
    EXPECT_EQ(Section(id).box.low[1], 0.0);
    EXPECT_NEAR(Section(id).box.high[0], 100.0, 1e-12);
    EXPECT_NEAR(Section(id).box.high[1], 10.0, 1e-12);
    // Cells of 105 by 15: the band's centre (50, 5) lands on the first cell's (0, 7.5).
    ExpectPointAt(CurvePoints(wall)[0], -50.0, 2.5);
    // The wall's far end, (100, 0), moves by the same (−50, 2.5) as its start.
    ExpectPointAt(CurvePoints(wall)[1], 50.0, 2.5);
}

// One ordering mode: the names or values set per creation position, and the reading order expected
// after arranging.
struct OrderCase {
    const char* name;
    int mode;
    std::vector<const char*> names;
    std::vector<double> values;  // NaN: no value (no location, not calculated)
    std::vector<int> order;  // positions in the list, from 1
};

// Marks a section left without a value, so the loop below leaves its location unset or its
// properties uncalculated.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Lets gtest print a case by its name alone rather than dumping its vectors.
void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << c.name;
}

class ArrangeOrderTest : public ArrangeSectionsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ArrangeOrderTest, SectionsFillTheCellsInOrder)
{
    const OrderCase& c = GetParam();
    const std::vector<int> ids = LineSections(3);
    for (size_t k = 0; k < ids.size(); ++k) {
        T_SECTION_D* section = model.FindSection(ids[k]);
        // Names are set only in the name cases; the other cases keep the default names.
        if (!c.names.empty())
            section->name = c.names[k];
        if (c.values.empty() || std::isnan(c.values[k]))
            continue;
        // Mode 2 orders by location; every other mode here fills the result slot RESULT_A + mode −
        // 3, so mode 3 is RESULT_A and mode 9 is six slots on, and marks the properties
        // calculated.
        if (c.mode == 2) {
            section->hasLocation = true;
            section->location = c.values[k];
        } else {
            section->propertiesCalculated = true;
            section->results[RESULT_A + c.mode - 3] = c.values[k];
        }
    }

    ASSERT_TRUE(Arrange(ids, c.mode));

    std::vector<int> expected;
    for (int position : c.order)
        expected.push_back(ids[position - 1]);
    EXPECT_EQ(ReadingOrder(ids), expected);
    // With at least one section holding a value, no question about falling back to creation order
    // is asked.
    EXPECT_TRUE(user.questions.empty());
}

// The cases expect names in byte order, "A" before "a" before "b", with bytes above 0x7F after
// "z"; results largest first with unvalued sections last and ties, including values a rounding
// step apart, in creation order; locations smallest first with the unlocated section first and
// ties, including values closer than the tolerance, in reverse creation order.
INSTANTIATE_TEST_SUITE_P(
    Modes, ArrangeOrderTest,
    ::testing::Values(OrderCase{"Names", 1, {"b", "A", "a"}, {}, {2, 3, 1}},
                      OrderCase{"NamesByUnsignedBytes", 1, {"\xC3\xA9", "z", "a"}, {}, {3, 2, 1}},
                      OrderCase{"Areas", 3, {}, {10.0, kNone, 20.0}, {3, 1, 2}},
                      OrderCase{"Locations", 2, {}, {5.0, 2.0, kNone}, {3, 2, 1}},
                      OrderCase{"SecondMomentsInMetres", 6, {}, {1e-7, 3e-7, 2e-7}, {2, 3, 1}},
                      OrderCase{"AreasARoundingStepApart", 3, {}, {1000.0, 1000.0006, 1000.0012}, {1, 2, 3}},
                      OrderCase{"LocationsCloserThanTheirTolerance", 2, {}, {0.0, 0.6e-6, 1.2e-6}, {3, 2, 1}},
                      OrderCase{"EqualTorsionConstants", 9, {}, {4.0, 4.0, 8.0}, {3, 1, 2}},
                      OrderCase{"EqualLocations", 2, {}, {1.0, 1.0, 0.5}, {3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrangeSectionsTest, NoValueToOrderByAsksForTheCreationOrder)
{
    const std::vector<int> ids = LineSections(3);
    struct Question {
        int mode;
        const char* text;
    };
    // Mode 2 with no location anywhere and mode 5 with nothing calculated each ask one question,
    // with yes as the default.
    const std::vector<Question> questions = {
        {2, "No active section is specified with its location.\n\nArrange the active sections in the order of "
            "creation?"},
        {5, "No active section has the calculated properties.\n\nArrange the active sections in the order of "
            "creation?"},
    };
    for (const Question& q : questions) {
        SCOPED_TRACE(q.mode);
        ClearRecordsAndUndo();
        const SectionCommandState before = CaptureSections();
        // Answering no returns false and leaves the sections and the undo store untouched.
        user.QueueAnswers({false});
        EXPECT_FALSE(Arrange({ids[2], ids[0], ids[1]}, q.mode));
        ASSERT_EQ(user.questions.size(), 1u);
        EXPECT_EQ(user.questions[0].text, q.text);
        EXPECT_TRUE(user.questions[0].yesIsDefault);
        EXPECT_EQ(CaptureSections(), before);
        EXPECT_TRUE(model.IsUndoEmpty());

        user.QueueAnswers({true});
        // Answering yes arranges the shuffled list by creation order, ids[0] in the top cell.
        ASSERT_TRUE(Arrange({ids[2], ids[0], ids[1]}, q.mode));
        EXPECT_EQ(ReadingOrder(ids), ids);
    }
}

TEST_F(ArrangeSectionsTest, FewerThanTwoSectionsOrAnUnknownModeDoNothing)
{
    const std::vector<int> ids = LineSections(2);
    const SectionCommandState before = CaptureSections();
    // One section, a list naming one section twice, an empty list, and modes 10 and -1 all return
    // false silently: no box, line, question or undo action.
    EXPECT_FALSE(Arrange({ids[0]}, 0));
    EXPECT_FALSE(Arrange({ids[0], ids[0]}, 0));
    EXPECT_FALSE(Arrange({}, 0));
    EXPECT_FALSE(Arrange(ids, 10));
    EXPECT_FALSE(Arrange(ids, -1));
    EXPECT_EQ(CaptureSections(), before);
    EXPECT_TRUE(model.IsUndoEmpty());
    EXPECT_TRUE(user.boxes.empty() && user.lines.empty() && user.questions.empty());
}

// A line and a circle each spanning 0 … 1e150 on both axes: two rows of
// cells 1.05e150 high, centred on the origin, would put the upper one's top
// at 1.025e150, past the largest coordinate. Refused from the tool and from
// the import alike, before anything moves.
TEST_F(ArrangeSectionsTest, AnArrangementPastTheLargestCoordinateChangesNothing)
{
    const std::vector<int> ids = {AssembleLineSection({Draw({{0, 0}, {1e150, 1e150}})}),
                                  AssembleLineSection({DrawCircle(5e149, 5e149, 5e149, 36)})};
    const SectionCommandState before = CaptureSections();
    // The tool and the import path give the same box and both leave undo empty, so the check comes
    // before any action is recorded.
    for (const bool newAction : {true, false}) {
        SCOPED_TRACE(newAction ? "from the tool" : "from the import");
        user.ClearRecords();
        EXPECT_FALSE(Arrange(ids, 0, 0, 0, newAction));
        EXPECT_EQ(user.BoxTexts(), std::vector<std::string>{
                                       "Coordinate is invalid.\n\nIt should be a number between -1e+150 and 1e+150."});
        EXPECT_EQ(CaptureSections(), before);
        EXPECT_TRUE(model.IsUndoEmpty());
        EXPECT_TRUE(user.lines.empty());
    }
}

TEST_F(ArrangeSectionsTest, WithoutANewActionItRecordsIntoTheCallersAndPrintsNothing)
{
    const int a = SquareSection(300, 300, 10);
    const int b = SquareSection(-300, 40, 10);
    // Section a carries a centroid point and calculated properties, b a location, so arranging can
    // be seen to keep all three.
    const int centroid = MarkCalculated(a, 305, 305);
    model.FindSection(b)->hasLocation = true;
    model.FindSection(b)->location = 7.0;
    ClearRecordsAndUndo();
    const SectionCommandState before = CaptureSections();

    // Opens an action the way the import does, so the arrangement must land inside it.
    model.BeginUndoAction();
    model.SetUndoActionTitle("Import KLX project");
    const int undoTop = model.m_undoTopId;
    ASSERT_TRUE(Arrange({a, b}, 0, 0, 0, false));

    // No new action: both the top id and the title stay the caller's.
    EXPECT_EQ(model.m_undoTopId, undoTop);
    EXPECT_EQ(UndoTitle(), "Import KLX project");
    EXPECT_TRUE(user.lines.empty());
    EXPECT_TRUE(Section(a).propertiesCalculated);
    // The centroid point moves with a's curves to their new centre.
    ExpectPointAt(centroid, CurveCentre(a)[0], CurveCentre(a)[1]);
    EXPECT_EQ(Section(b).location, 7.0);
    // Section b keeps the default name it was created with; arranging renames nothing.
    EXPECT_EQ(Section(b).name, "Section-P2");
    ExpectUndoRedoRestoresSections(before);
}

TEST_F(ArrangeSectionsTest, SharedPointsStayWithEveryOtherCurve)
{
    // Two walls meeting at (100, 0), and a free curve from the first wall's start.
    const int p1 = AddPoint(0, 0);
    // The point p1 is shared by wallA and the free curve, and joint is shared by the two walls.
    const int joint = AddPoint(100, 0);
    const int p3 = AddPoint(100, 50);
    const int wallA = AddCurveThrough({p1, joint});
    const int wallB = AddCurveThrough({joint, p3});
    const int a = AssembleLineSection({wallA});
    const int b = AssembleLineSection({wallB});
    const int freeCurve = AddCurveThrough({p1, AddPoint(0, -30)});
    const ModelState freeBefore = CaptureState(model);
    ClearRecordsAndUndo();
    const SectionCommandState before = CaptureSections();

    ASSERT_TRUE(Arrange({a, b}, 0));

    // Each wall whole in its own cell of 105 by 55: centres (0, 27.5) and (0, -27.5).
    const auto length = [this](int curveId) {
        return Distance(model.FindPoint(CurvePoints(curveId)[0])->xy, model.FindPoint(CurvePoints(curveId)[1])->xy);
    };
    EXPECT_NEAR(length(wallA), 100.0, 1e-9);
    EXPECT_NEAR(length(wallB), 50.0, 1e-9);
    EXPECT_NEAR(CurveCentre(a)[1], 27.5, 1e-9);
    EXPECT_NEAR(CurveCentre(b)[1], -27.5, 1e-9);
    // The walls no longer share the joint, so the two sections can move apart while each keeps its
    // length.
    EXPECT_NE(CurvePoints(wallA)[1], CurvePoints(wallB)[0]);
    // The free curve keeps its points where they were.
    EXPECT_EQ(CurvePoints(freeCurve), freeBefore.curves.at(freeCurve).pointIds);
    // The free curve's points keep both their ids and their positions, even though wallA started
    // at p1.
    for (int pointId : CurvePoints(freeCurve))
        EXPECT_EQ(CaptureState(model).points.at(pointId), freeBefore.points.at(pointId));
    ExpectUndoRedoRestoresSections(before);
}

}  // namespace
