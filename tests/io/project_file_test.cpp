// Saving and opening whole projects: the layout, the round trip, the older
// versions and what the reader does with what a sound file may hold.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own scratch folder, one model to save and one to open into; the tests inspect
// the lines and boxes that each ReportingModel's user received.
class ProjectFileTest : public testing::Test {
protected:
    ScratchFolder folder;
    ReportingModel saved;
    ReportingModel opened;

    // Writes the saved model into the scratch folder under the given name and returns the full
    // path. A failed write is flagged with EXPECT, so the test still goes on.
    std::string Save(const std::string& name = "project.klx")
    {
        const std::string path = folder.Path(name).string();
        EXPECT_TRUE(saved.model.WriteProjectFile(path));
        return path;
    }
};

TEST_F(ProjectFileTest, NewProjectIsWrittenAsTheLayoutGives)
{
    LayoutBytes expected = NewProjectHeader();
    ASSERT_EQ(expected.bytes.size(), 76u);
    // After the 76-byte header come five empty collection counts (20 bytes), the count 1 for the
    // coordinate systems, the GCS record and an empty group count.
    for (int emptyCollection = 0; emptyCollection < 5; ++emptyCollection)
        expected.UInt(0);
    expected.UInt(1);
    AppendNewGcsRecord(expected);
    expected.UInt(0);
    // 199 = 76 + 20 + 4 + 4 plus the GCS record, so AppendNewGcsRecord adds 95 bytes; a change in
    // either helper shows up here before the files are compared.
    ASSERT_EQ(expected.bytes.size(), 199u);
    // The builder's own encoding, pinned: 20051227 and the grid size 100.0.
    EXPECT_EQ(expected.bytes.substr(0, 4), std::string("\x1B\xF5\x31\x01", 4));
    EXPECT_EQ(expected.bytes.substr(16, 8), std::string("\0\0\0\0\0\0\x59\x40", 8));

    // The whole file of a fresh model must match the built layout byte for byte.
    EXPECT_EQ(ReadWholeFile(Save()), expected.bytes);
}

TEST_F(ProjectFileTest, EveryStoredFieldSurvivesTheRoundTrip)
{
    BuildRichModel(saved.model);
    // Not stored: a mesh, the current UCS, scratch fields.
    saved.model.m_feNodes[1] = std::make_unique<T_FENODE_D>();
    saved.model.m_currentUcsId = 3;
    saved.model.m_points[1]->work = 5;
    saved.model.m_sections[1]->workMark = 1;
    saved.model.m_sections[1]->domains[1]->workFlag = true;
    saved.model.m_sections[1]->facets[1]->highlight = 1;
    saved.model.m_sections[1]->curves[2]->tracingState = TRACE_BOTH_WAYS;
    saved.model.m_sections[1]->curves[2]->twoSided = true;
    saved.model.m_sections[1]->curves[2]->meshNodeWork = {1, 2};
    saved.model.m_materials[1]->spare = 4;
    saved.model.m_closedLoops[1]->kind = 2;

    const std::string path = Save();
    ASSERT_TRUE(opened.model.ReadProjectFile(path, true));

    // The expected model is built afresh, so if any of the scratch values set above reached the
    // file, the comparison would fail.
    CSectModel expected;
    BuildRichModel(expected);
    ExpectSameStoredContent(expected, opened.model);
    EXPECT_TRUE(opened.model.m_feNodes.empty());
    // No mesh is read back, so the mesh node counter starts over at 1 and the current UCS falls
    // back to 0.
    EXPECT_EQ(opened.model.m_nextFeNodeId, 1);
    EXPECT_EQ(opened.model.m_currentUcsId, 0);
    // The rich model's 1500-character material name comes back at full length.
    EXPECT_EQ(opened.model.m_materials[5]->name.size(), 1500u);
    // A successful open shows no message box.
    EXPECT_TRUE(opened.user.boxes.empty());
}

TEST_F(ProjectFileTest, WritingTwiceGivesIdenticalBytes)
{
    BuildRichModel(saved.model);
    // Two saves of an unchanged model must agree byte for byte, so the output depends only on the
    // model.
    const std::string first = ReadWholeFile(Save("first.klx"));
    const std::string second = ReadWholeFile(Save("second.klx"));
    EXPECT_EQ(first, second);

    // Reading the file quietly and writing it again must reproduce the first file exactly.
    ASSERT_TRUE(opened.model.ReadProjectFile(folder.Path("first.klx").string(), false));
    ASSERT_TRUE(opened.model.WriteProjectFile(folder.Path("third.klx").string()));
    EXPECT_EQ(first, ReadWholeFile(folder.Path("third.klx")));
}

TEST_F(ProjectFileTest, SaveAndOpenPrintTheirLinesWithTheFullPath)
{
    BuildRichModel(saved.model);
    const std::string path = Save();
    // Saving prints the path line and then a summary line; opening prints the same summary after
    // its own path line.
    EXPECT_EQ(saved.user.lines,
              (std::vector<std::string>{"KLX project is saved in [" + path + "].", "- Section [2], Curve [6], Point [9]"}));

    ASSERT_TRUE(opened.model.ReadProjectFile(path, true));
    EXPECT_EQ(opened.user.lines, (std::vector<std::string>{"KLX project is retrieved from [" + path + "].",
                                                           "- Section [2], Curve [6], Point [9]"}));

    // With the second argument false, the read prints no lines at all.
    ReportingModel quiet;
    ASSERT_TRUE(quiet.model.ReadProjectFile(path, false));
    EXPECT_TRUE(quiet.user.lines.empty());
}

TEST_F(ProjectFileTest, GroupsLoseDeadMembersInTheFileAndOnOpen)
{
    BuildRichModel(saved.model);
    // Ids 42 and 17 are dropped below, so they name no curve or section in the rich model.
    saved.model.m_groups[1]->curveIds = {6, 42, 5};
    saved.model.m_groups[1]->sectionIds = {2, 17, 1};
    const std::string path = Save();
    // The open model keeps them, for undo to bring their objects back.
    EXPECT_EQ(saved.model.m_groups[1]->curveIds, (std::vector<int>{6, 42, 5}));
    EXPECT_EQ(saved.model.m_groups[1]->sectionIds, (std::vector<int>{2, 17, 1}));
    // The file leaves out the dead ids, and the survivors keep their given order (6, 5 and 2, 1)
    // rather than being sorted.
    ASSERT_TRUE(opened.model.ReadProjectFile(path, false));
    EXPECT_EQ(opened.model.m_groups[1]->curveIds, (std::vector<int>{6, 5}));
    EXPECT_EQ(opened.model.m_groups[1]->sectionIds, (std::vector<int>{2, 1}));

    // A file whose groups name what it does not hold, as an older writer left it.
    LayoutBytes file = NewProjectHeader();
    // Three empty collections, then one point with id 4 at (1, 2), then an empty count, the system
    // count 1 and the GCS; the group record follows.
    file.UInt(0).UInt(0).UInt(0);
    file.UInt(1).Int(4).Double(1.0).Double(2.0).Double(0).Double(0).Double(0);
    file.UInt(0).UInt(1);
    AppendNewGcsRecord(file);
    // The group's lists hold section 3, curve 8 and points 9, 4, 9. Only point 4 exists, so both
    // copies of 9 go and the other two lists end up empty.
    file.UInt(1).Int(1).Name("g").IdList({3}).IdList({8}).IdList({9, 4, 9});
    ASSERT_TRUE(ReadFromBytes(opened.model, file.bytes));
    const T_GROUP_D* group = opened.model.FindGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->sectionIds.empty());
    EXPECT_TRUE(group->curveIds.empty());
    EXPECT_EQ(group->pointIds, (std::vector<int>{4}));
}

// Only one record of an id can be kept: a second one is refused, not dropped
// without a word, whichever record comes first.
TEST_F(ProjectFileTest, ASecondRecordOfAnIdIsRefused)
{
    LayoutBytes points = NewProjectHeader();
    points.UInt(0).UInt(0).UInt(0);
    points.UInt(2);
    // Both records carry id 3 with different coordinates; the read must fail rather than keep
    // either one.
    points.Int(3).Double(1.0).Double(1.0).Double(0).Double(0).Double(0);
    points.Int(3).Double(9.0).Double(9.0).Double(0).Double(0).Double(0);
    points.UInt(0).UInt(1);
    AppendNewGcsRecord(points);
    points.UInt(0);
    EXPECT_FALSE(ReadFromBytes(opened.model, points.bytes));

    LayoutBytes materials = NewProjectHeader();
    materials.UInt(0).UInt(0).UInt(0).UInt(0);
    // Two materials share id 1 but have different names and values.
    materials.UInt(2).Int(1).Name("first").Double(1.0).Double(0.1).Int(1).Name("second").Double(2.0).Double(0.2);
    materials.UInt(1);
    AppendNewGcsRecord(materials);
    materials.UInt(0);
    EXPECT_FALSE(ReadFromBytes(opened.model, materials.bytes));

    // Each refused read shows one box naming the kind and the id that is stored twice.
    EXPECT_EQ(opened.user.BoxTexts(),
              (std::vector<std::string>{
                  "Cannot read the TARVO/KLX project file.\n\n(Damaged file: point [3] is stored twice)",
                  "Cannot read the TARVO/KLX project file.\n\n(Damaged file: material [1] is stored twice)"}));
    // After both failures the model is still as new, and nothing from the partial reads is kept.
    ExpectNewModel(opened.model);
}

TEST_F(ProjectFileTest, TheFilesGcsReplacesTheConstructorsAndIsRestoredWhenMissing)
{
    LayoutBytes withGcs = NewProjectHeader();
    // Five empty collections, then one coordinate system with id 0, named World.
    withGcs.UInt(0).UInt(0).UInt(0).UInt(0).UInt(0).UInt(1);
    withGcs.Int(0).Name("World").Int(0);
    for (int i = 0; i < 10; ++i)
        withGcs.Double(i + 0.5);
    withGcs.UInt(0);
    // The file's system 0 takes the place of the one a new model starts with, so only one system
    // remains.
    ASSERT_TRUE(ReadFromBytes(opened.model, withGcs.bytes));
    ASSERT_EQ(opened.model.m_ucs.size(), 1u);
    EXPECT_EQ(opened.model.FindUcs(0)->name, "World");
    EXPECT_EQ(opened.model.FindUcs(0)->angle, 9.5);
    EXPECT_EQ(opened.model.FindUcs(0)->axisPoint2[1], 6.5);

    LayoutBytes withoutGcs = NewProjectHeader();
    withoutGcs.UInt(0).UInt(0).UInt(0).UInt(0).UInt(0).UInt(1);
    // Only system 2 is stored, so the reader adds a GCS with id 0, name GCS and angle 0; that
    // gives two systems, and the next UCS id ends one past 2.
    withoutGcs.Int(2).Name("UCS-2").Int(0);
    for (int i = 0; i < 10; ++i)
        withoutGcs.Double(1.0);
    withoutGcs.UInt(0);
    ReportingModel other;
    ASSERT_TRUE(ReadFromBytes(other.model, withoutGcs.bytes));
    ASSERT_EQ(other.model.m_ucs.size(), 2u);
    EXPECT_EQ(other.model.FindUcs(0)->name, "GCS");
    EXPECT_EQ(other.model.FindUcs(0)->angle, 0.0);
    EXPECT_EQ(other.model.FindUcs(2)->name, "UCS-2");
    EXPECT_EQ(other.model.m_nextUcsId, 3);
}

TEST_F(ProjectFileTest, EmptyNamesAndEmptySectionsWriteOnlyTheirCounts)
{
    auto section = std::make_unique<T_SECTION_D>();
    section->id = 1;
    saved.model.m_sections[1] = std::move(section);
    // The section record is written on its own into a writer, without a whole project.
    ProjectFileWriter file;
    saved.model.WriteSectionRecord(file, saved.model.FindSection(1));
    // Fields 1 to 28 with an empty name, five empty collections, an empty list.
    ASSERT_EQ(file.Bytes().size(), 203u + 6 * 4);
    // Bytes 8 to 11 hold the name's length, zero, and no characters follow it.
    EXPECT_EQ(file.Bytes().substr(8, 4), std::string(4, '\0'));
    // The last 24 bytes are six zero counts: the five collections and the list.
    EXPECT_EQ(file.Bytes().substr(203), std::string(24, '\0'));

    // An empty name reads back as empty.
    ASSERT_TRUE(opened.model.ReadProjectFile(Save(), false));
    EXPECT_EQ(opened.model.FindSection(1)->name, "");
}

TEST_F(ProjectFileTest, CountersLaggingBehindTheIdsAreRaisedOnRead)
{
    BuildRichModel(saved.model);
    // These counters are set behind the ids the model already holds.
    saved.model.m_nextMaterialId = 1;
    saved.model.m_nextPointId = 2;
    saved.model.m_nextGroupId = 1;
    saved.model.m_nextUcsId = 1;
    saved.model.m_sections[1]->nextFacetId = 1;
    saved.model.m_sections[1]->nextDomainId = 2;
    ASSERT_TRUE(opened.model.ReadProjectFile(Save(), false));
    // Each lagging counter is raised to one past the largest id read; material 5 is the largest
    // material id here, so the counter becomes 6.
    EXPECT_EQ(opened.model.m_nextMaterialId, 6);
    EXPECT_EQ(opened.model.m_nextPointId, 10);
    EXPECT_EQ(opened.model.m_nextGroupId, 3);
    EXPECT_EQ(opened.model.m_nextUcsId, 4);
    EXPECT_EQ(opened.model.FindSection(1)->nextFacetId, 3);
    EXPECT_EQ(opened.model.FindSection(1)->nextDomainId, 3);
    // Counters ahead of the ids stay where they are.
    EXPECT_EQ(opened.model.m_nextCurveId, 7);
    EXPECT_EQ(opened.model.FindSection(1)->nextLoopId, 3);
}

// One plane section with a domain, loop, curve, facet and point, a closed loop,
// two curves, three points, a material, the GCS and a group, in the given
// version's layout.
std::string OlderProjectFile(std::int32_t version)
{
    // Layouts from 20041201 on store two more section results after A, and only 20051227 stores an
    // angle step after the tolerance.
    const bool shearAreas = version >= 20041201;
    LayoutBytes file;
    // The Int(12) reads back as m_headerValue and the fourth Int as m_gridCountY.
    file.Int(version).Int(12).Int(20).Int(30).Double(5.0).Int(2).Int(4);
    for (int next : {2, 2, 3, 4, 2, 1, 2})
        file.Int(next);
    // Read back as m_tolerance.
    file.Double(0.5);
    if (version == 20051227)
        file.Double(15.0);

    file.UInt(1);
    file.Int(1).Int(1).Name("Old").Int(1).Int(10).Int(20).Int(30);
    for (int i = 0; i < 6; ++i)
        file.Double(0.25 * i);
    file.Flag(true).Double(3.0).Flag(true).Flag(false).Int(3).Int(1);
    file.Double(100.0);  // A
    if (shearAreas)
        file.Double(80.0).Double(70.0);
    // The first of these values reads back as IXX and the last as CY_MINUS.
    for (double value : {1e4, 2e4, 3.0, 4e4, 5.0, 6.0, 7.0, 8.0})
        file.Double(value);
    for (int next : {2, 2, 2, 2, 3})
        file.Int(next);
    file.UInt(1).Int(1).Flag(true).Int(1).IdList({1});
    file.UInt(1).Int(1).Int(1).IdList({1});
    // Curve 1 runs through points 1, 2 and back to 1, and its second list is empty.
    file.UInt(1).Int(1).Int(0).Int(4).IdList({1, 2, 1}).IdList({});
    file.UInt(1).Int(1).Int(1).Int(1).Int(2).Int(2);
    file.UInt(2);
    file.Int(1).Double(0.0).Double(0.0).Double(0).Double(0).Double(0);
    file.Int(2).Double(1.0).Double(0.0).Double(0).Double(0).Double(0);
    file.IdList({1, 2});

    // The closed loop lists curves 1 and -2, and the sign is kept as read.
    file.UInt(1).Int(1).IdList({1, -2});
    file.UInt(2);
    file.Int(1).Int(1).Double(0.0).Int(1).IdList({1}).IdList({1, 2});
    file.Int(2).Int(3).Double(2.5).Int(1).IdList({1}).IdList({2, 1});
    file.UInt(3);
    file.Int(1).Double(0.0).Double(0.0).Double(0).Double(0).Double(0);
    file.Int(2).Double(4.0).Double(0.0).Double(0).Double(0).Double(0);
    file.Int(3).Double(2.0).Double(0.1).Double(0).Double(0).Double(0);
    file.UInt(1).Int(1).Name("Concrete").Double(3e3).Double(0.2);
    file.UInt(1);
    AppendNewGcsRecord(file);
    // The group holds section 1, curves 1 and 2 and point 3.
    file.UInt(1).Int(1).Name("Old group").IdList({1}).IdList({1, 2}).IdList({3});
    return file.bytes;
}

TEST_F(ProjectFileTest, OlderVersionsAreReadAndRewrittenInTheNewestLayout)
{
    const std::int32_t versions[] = {20010901, 20021123, 20041201, 20051227};
    std::string newest;
    for (std::int32_t version : versions) {
        SCOPED_TRACE(version);
        ReportingModel old;
        ASSERT_TRUE(ReadFromBytes(old.model, OlderProjectFile(version)));
        EXPECT_EQ(old.model.m_versionWord, version);
        // Older layouts hold no angle step, so the model keeps 10.0; the 20051227 file supplies
        // 15.0.
        EXPECT_EQ(old.model.m_angleStep, version == 20051227 ? 15.0 : 10.0);
        EXPECT_EQ(old.model.m_headerValue, 12);
        EXPECT_EQ(old.model.m_gridCountY, 30);
        EXPECT_EQ(old.model.m_tolerance, 0.5);
        const T_SECTION_D* section = old.model.FindSection(1);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->results[RESULT_A], 100.0);
        // Layouts before 20041201 lack the two shear areas, so both read as 0.
        EXPECT_EQ(section->results[RESULT_ASX], version >= 20041201 ? 80.0 : 0.0);
        EXPECT_EQ(section->results[RESULT_ASY], version >= 20041201 ? 70.0 : 0.0);
        EXPECT_EQ(section->results[RESULT_IXX], 1e4);
        EXPECT_EQ(section->results[RESULT_CY_MINUS], 8.0);
        EXPECT_EQ(section->nextPointId, 3);
        EXPECT_EQ(section->FindCurve(1)->pointIds, (std::vector<int>{1, 2, 1}));
        EXPECT_EQ(old.model.FindClosedLoop(1)->curveIds, (std::vector<int>{1, -2}));
        EXPECT_EQ(old.model.FindMaterial(1)->name, "Concrete");
        EXPECT_EQ(old.model.FindGroup(1)->pointIds, (std::vector<int>{3}));

        const std::string path = folder.Path("rewritten.klx").string();
        ASSERT_TRUE(old.model.WriteProjectFile(path));
        const std::string rewritten = ReadWholeFile(path);
        // Every rewrite starts with the newest version word.
        EXPECT_EQ(rewritten.substr(0, 4), std::string("\x1B\xF5\x31\x01", 4));
        // The rewrite adds what the older layout lacked: 8 bytes for the angle step before
        // 20051227 and 16 for the shear areas before 20041201. So 20010901 grows by 24 bytes and
        // 20041201 by 8.
        const std::size_t missingBytes = (version < 20051227 ? 8 : 0) + (version < 20041201 ? 16 : 0);
        EXPECT_EQ(rewritten.size(), OlderProjectFile(version).size() + missingBytes);
        if (version == 20051227)
            newest = rewritten;

        ReportingModel again;
        ASSERT_TRUE(ReadFromBytes(again.model, rewritten));
        // Reading the rewrite must give the same stored content as reading the old file.
        ExpectSameStoredContent(old.model, again.model);
    }
    // For the newest version, the rewrite equals the input exactly.
    EXPECT_EQ(newest, OlderProjectFile(20051227));
}

TEST_F(ProjectFileTest, UnknownVersionWordIsRefusedAndChangesNothing)
{
    // Words just past the newest, just below the oldest, between known versions, zero and negative
    // are all refused.
    const std::int32_t versions[] = {20051228, 20010900, 20030101, 0, -1, 20051227 - 1};
    for (std::int32_t version : versions) {
        SCOPED_TRACE(version);
        ReportingModel reader;
        LayoutBytes file = NewProjectHeader();
        // Only the first four bytes, the version word, are replaced.
        file.bytes.replace(0, 4, LayoutBytes().Int(version).bytes);
        file.UInt(0).UInt(0).UInt(0).UInt(0).UInt(0).UInt(1);
        AppendNewGcsRecord(file).UInt(0);
        EXPECT_FALSE(ReadFromBytes(reader.model, file.bytes, true));
        EXPECT_EQ(reader.user.BoxTexts(),
                  std::vector<std::string>{"Cannot read the TARVO/KLX project file.\n\n(Unknown file format)"});
        // A refused read shows only the box and prints no lines.
        EXPECT_TRUE(reader.user.lines.empty());
        ExpectNewModel(reader.model);
    }
}

TEST_F(ProjectFileTest, AFileThatCannotBeOpenedIsReported)
{
    // The scratch folder holds no such file, so opening it fails.
    EXPECT_FALSE(opened.model.ReadProjectFile(folder.Path("missing.klx").string(), true));
    EXPECT_EQ(opened.user.BoxTexts(),
              std::vector<std::string>{"Cannot open the file [" + folder.Path("missing.klx").string() + "]."});
    ExpectNewModel(opened.model);
}

} // namespace
