// Save and Open hold a project to one set of checks: every record the reader
// refuses, the writer's check refuses in the same words before anything is
// written, and Save then shows why and leaves no file behind. A model the
// reader builds passes the writer's check.

#include "ProjectFileTestSupport.h"
#include "io/ProjectFileChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// This is the shared tail of the messages for values that must be finite numbers within the
// largest magnitude. The cases below add it to the name of the record and field.
const std::string kNotHeld = " that is not a number or is larger than 1e+150";

// What the writer's check says of the model; empty when it passes.
std::string WritersRefusal(const CSectModel& model)
{
    try {
        CheckProjectBeforeWriting(model);
    } catch (const ProjectFileDamaged& damage) {
        // The text of the exception is the reason. The reader puts the same words after "Damaged
        // file: ", so the cases can compare one string on both sides.
        return damage.what();
    }
    return {};
}

// Each case has a label for the trace, a change that breaks one record of the rich model, and the
// one reason that both the writer's check and the reader must give for that change.
struct BrokenRecord {
    std::string name;
    std::function<void(CSectModel&)> breakIt;
    std::string reason;
};

// A copy of a record of the rich model filed under a second key, so that the
// writer, which writes what it is given, stores its id twice.
template <class T>
void FileTwice(IdMap<T>& records, int id, int secondKey)
{
    // The copy constructor keeps the original's id, so the record is now filed under two keys with
    // the same id. The writer then writes that id twice.
    records[secondKey] = std::make_unique<T>(*records.at(id));
}

void FileTwice(IdMap<T_SECTION_D>& sections, int id, int secondKey)
{
    // A section holds maps of unique pointers, which cannot be copied by a copy constructor, so
    // CopySection makes the deep copy. The copy keeps id 2 under key 3.
    auto copy = std::make_unique<T_SECTION_D>();
    CSectModel::CopySection(*sections.at(id), *copy);
    sections[secondKey] = std::move(copy);
}

std::vector<BrokenRecord> BrokenRecords()
{
    // Section 2 of the rich model is calculated, so its centroid link is checked. Each id given
    // here (-1, 1000000, INT_MAX) names a point the file does not hold.
    const auto centroid = [](int id) {
        return BrokenRecord{"calculated section's centroid point " + std::to_string(id),
                            [id](CSectModel& m) { m.m_sections[2]->centroidPointId = id; },
                            "section [2] names centroid point [" + std::to_string(id)
                                + "], which the file does not hold"};
    };
    // The list covers every kind of record. Note that the area -0.0 is refused as negative because
    // of its sign bit, while the test below shows that +0.0 on an uncalculated section passes.
    // Filing a copy of UCS 0 under key 4 gives a second GCS.
    return {
        // Kept without a word by earlier builds.
        {"further value NaN", [](CSectModel& m) { m.m_points[9]->further[1] = kNaN; },
         "point [9] has a further value that is not a finite number"},
        {"further value inf", [](CSectModel& m) { m.m_points[9]->further[0] = kInfinity; },
         "point [9] has a further value that is not a finite number"},
        {"further value -inf", [](CSectModel& m) { m.m_points[9]->further[2] = -kInfinity; },
         "point [9] has a further value that is not a finite number"},
        {"section point's further value", [](CSectModel& m) { m.m_sections[1]->points[2]->further[0] = kNaN; },
         "point [2] of section [1] has a further value that is not a finite number"},
        centroid(-1),
        centroid(1000000),
        centroid(INT_MAX),
        {"stored area -1e300", [](CSectModel& m) { m.m_sections[1]->results[RESULT_A] = -1e300; },
         "section [1] has a stored area that is negative"},
        {"stored area -0", [](CSectModel& m) { m.m_sections[2]->results[RESULT_A] = -0.0; },
         "section [2] has a stored area that is negative"},
        {"repeated point", [](CSectModel& m) { FileTwice(m.m_points, 9, 20); }, "point [9] is stored twice"},
        {"second GCS", [](CSectModel& m) { FileTwice(m.m_ucs, 0, 4); }, "UCS [0] is stored twice"},
        {"repeated UCS", [](CSectModel& m) { FileTwice(m.m_ucs, 3, 4); }, "UCS [3] is stored twice"},
        {"repeated section", [](CSectModel& m) { FileTwice(m.m_sections, 2, 3); }, "section [2] is stored twice"},
        {"repeated closed loop", [](CSectModel& m) { FileTwice(m.m_closedLoops, 1, 2); },
         "closed loop [1] is stored twice"},
        {"repeated curve", [](CSectModel& m) { FileTwice(m.m_curves, 6, 7); }, "curve [6] is stored twice"},
        {"repeated material", [](CSectModel& m) { FileTwice(m.m_materials, 2, 3); }, "material [2] is stored twice"},
        {"repeated group", [](CSectModel& m) { FileTwice(m.m_groups, 2, 3); }, "group [2] is stored twice"},
        {"repeated domain", [](CSectModel& m) { FileTwice(m.m_sections[1]->domains, 1, 3); },
         "domain [1] of section [1] is stored twice"},
        {"repeated section loop", [](CSectModel& m) { FileTwice(m.m_sections[1]->loops, 2, 3); },
         "section loop [2] of section [1] is stored twice"},
        {"repeated section curve", [](CSectModel& m) { FileTwice(m.m_sections[1]->curves, 4, 5); },
         "section curve [4] of section [1] is stored twice"},
        {"repeated facet", [](CSectModel& m) { FileTwice(m.m_sections[1]->facets, 1, 3); },
         "facet [1] of section [1] is stored twice"},
        {"repeated section point", [](CSectModel& m) { FileTwice(m.m_sections[1]->points, 3, 5); },
         "section point [3] of section [1] is stored twice"},

        // Refused before.
        {"coordinate NaN", [](CSectModel& m) { m.m_points[9]->xy[0] = kNaN; }, "point [9] has a coordinate" + kNotHeld},
        {"section point's coordinate 1e300", [](CSectModel& m) { m.m_sections[1]->points[1]->xy[1] = 1e300; },
         "point [1] of section [1] has a coordinate" + kNotHeld},
        {"alignment 0", [](CSectModel& m) { m.m_curves[5]->alignment = 0; }, "curve [5] has an unknown alignment"},
        {"alignment 4", [](CSectModel& m) { m.m_curves[5]->alignment = 4; }, "curve [5] has an unknown alignment"},
        {"width inf", [](CSectModel& m) { m.m_curves[5]->width = kInfinity; }, "curve [5] has a width" + kNotHeld},
        {"curve of one point", [](CSectModel& m) { m.m_curves[6]->pointIds = {1}; },
         "curve [6] has fewer than two points"},
        {"E 0", [](CSectModel& m) { m.m_materials[1]->elasticModulus = 0.0; },
         "material [1] has an elastic modulus that is not a number greater than 0"},
        {"ν 0.5", [](CSectModel& m) { m.m_materials[2]->poissonRatio = 0.5; },
         "material [2] has a Poisson's ratio that is not a number in the range of 0~0.5"},
        {"UCS angle 1e300", [](CSectModel& m) { m.m_ucs[3]->angle = 1e300; }, "UCS [3] has an angle" + kNotHeld},
        {"section type 3", [](CSectModel& m) { m.m_sections[2]->type = 3; }, "section [2] has an unknown type"},
        {"location NaN", [](CSectModel& m) { m.m_sections[1]->location = kNaN; },
         "section [1] has a location that is not a finite number"},
        {"result inf", [](CSectModel& m) { m.m_sections[2]->results[RESULT_J] = kInfinity; },
         "section [2] has a stored result that is not a finite number"},
        {"section's next domain id 0", [](CSectModel& m) { m.m_sections[1]->nextDomainId = 0; },
         "the next domain id is out of range"},
        {"point id 0", [](CSectModel& m) { m.m_points[0] = MakePoint(0, 1.0, 1.0); }, "a point id is out of range"},
        {"domain id 1000", [](CSectModel& m) {
             // The domain is filed under key 1000 and also has id 1000, so the only refusal it can
             // cause is the range of its id and not a key mismatch.
             m.m_sections[1]->domains[1000] = std::make_unique<T_DOMAIN_D>();
             m.m_sections[1]->domains[1000]->id = 1000;
         }, "a domain id is out of range"},
        {"curve names a missing point", [](CSectModel& m) { m.m_curves[6]->pointIds = {1, 77}; },
         "a curve names a point the file does not hold"},
        {"curve names a missing section", [](CSectModel& m) { m.m_curves[6]->sectionId = 9; },
         "curve [6] names section [9], which the file does not hold"},
        {"curve names a missing closed loop", [](CSectModel& m) { m.m_curves[6]->closedLoopIds = {4}; },
         "curve [6] names closed loop [4], which the file does not hold"},
        {"closed loop names a missing curve", [](CSectModel& m) { m.m_closedLoops[1]->curveIds = {1, -77}; },
         "a closed loop names a curve the file does not hold"},
        {"section names a missing curve", [](CSectModel& m) { m.m_sections[2]->curveIds = {5, 77}; },
         "a section names a curve the file does not hold"},
        {"domain names a missing loop", [](CSectModel& m) { m.m_sections[1]->domains[1]->loopIds = {1, 77}; },
         "a domain names a loop its section does not hold"},
        {"section loop names a missing curve", [](CSectModel& m) { m.m_sections[1]->loops[1]->curveIds = {77}; },
         "a section loop names a curve its section does not hold"},
        {"section curve names a missing point", [](CSectModel& m) { m.m_sections[1]->curves[1]->pointIds = {1, 77}; },
         "a section curve names a point its section does not hold"},
        {"facet names a missing point", [](CSectModel& m) { m.m_sections[1]->facets[2]->pointIds[2] = 77; },
         "a facet names a point its section does not hold"},
        {"tolerance 0", [](CSectModel& m) { m.m_tolerance = 0.0; }, "the tolerance is not a positive number"},
        {"angle step NaN", [](CSectModel& m) { m.m_angleStep = kNaN; }, "the angle step is not a positive number"},
        {"grid size inf", [](CSectModel& m) { m.m_gridSize = kInfinity; }, "the grid size is not a positive number"},
        {"grid count 0", [](CSectModel& m) { m.m_gridCountX = 0; }, "the number of grids is out of range"},
        {"length unit 6", [](CSectModel& m) { m.m_lengthUnit = 6; }, "the length unit code is unknown"},
        {"next section id 0", [](CSectModel& m) { m.m_nextSectionId = 0; }, "the next section id is out of range"},
    };
}

TEST(ProjectFileChecksTest, TheRichModelPassesBothWays)
{
    ReportingModel rich;
    BuildRichModel(rich.model);
    EXPECT_EQ(WritersRefusal(rich.model), "");
    ReportingModel reader;
    // A model read back from the rich model's bytes must also pass the writer's check. If it did
    // not, a file that opens could not be saved again unchanged.
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(rich.model)));
    EXPECT_EQ(WritersRefusal(reader.model), "");
}

TEST(ProjectFileChecksTest, TheWriterRefusesWhatTheReaderRefusesInTheSameWords)
{
    for (const BrokenRecord& c : BrokenRecords()) {
        SCOPED_TRACE(c.name);
        ReportingModel broken;
        BuildRichModel(broken.model);
        // Each case starts from a fresh rich model, so exactly one record is broken when the
        // check, the read and the save run.
        c.breakIt(broken.model);
        EXPECT_EQ(WritersRefusal(broken.model), c.reason);

        ReportingModel reader;
        // ProjectBytes gives bytes even for a model that the check refuses, so the reader is
        // tested on the same broken record. The reader must refuse it and leave the model new.
        EXPECT_FALSE(ReadFromBytes(reader.model, ProjectBytes(broken.model), true));
        EXPECT_EQ(reader.user.BoxTexts(),
                  std::vector<std::string>{"Cannot read the TARVO/KLX project file.\n\n(Damaged file: " + c.reason
                                           + ")"});
        ExpectNewModel(reader.model);

        ScratchFolder folder;
        const std::string path = folder.Path("broken.klx").string();
        // The save runs the same check before it touches the disk. The user sees the reason in the
        // "would not open again" box, no line is printed, and the folder stays empty.
        EXPECT_FALSE(broken.model.WriteProjectFile(path));
        EXPECT_EQ(broken.user.BoxTexts(), std::vector<std::string>{"Cannot write the file [" + path
                                                                   + "].\n\n(It would not open again: " + c.reason
                                                                   + ")"});
        EXPECT_TRUE(broken.user.lines.empty());
        EXPECT_TRUE(folder.FileNames().empty());
    }
}

// A record filed under a key other than its id would be written, and read
// back, under its own id: what names it by the key would name nothing.
TEST(ProjectFileChecksTest, ARecordFiledUnderAnotherIdIsNotSaved)
{
    ReportingModel model;
    BuildRichModel(model.model);
    // Point 21 is filed under key 20 and curve 6 names 20. Once written, the point carries its own
    // id 21, so the curve's 20 would name nothing.
    model.model.m_points[20] = MakePoint(21, 5.0, 5.0);
    model.model.m_curves[6]->pointIds = {1, 20};
    EXPECT_EQ(WritersRefusal(model.model), "point [21] is filed under id [20]");

    ReportingModel reader;
    // The reader sees only ids, so it does not report the misfiling that the writer names. It
    // reports the curve's dangling point instead.
    EXPECT_FALSE(ReadFromBytes(reader.model, ProjectBytes(model.model)));
    EXPECT_EQ(reader.user.BoxTexts(),
              std::vector<std::string>{
                  "Cannot read the TARVO/KLX project file.\n\n(Damaged file: a curve names a point the file does not hold)"});
}

// The uncalculated section's centroid link is not used and stays; a section
// without properties holds the area +0.
TEST(ProjectFileChecksTest, ASectionNotCalculatedKeepsItsCentroidLinkAndAreaZero)
{
    ReportingModel model;
    BuildRichModel(model.model);
    T_SECTION_D& line = *model.model.m_sections[2];
    // Once propertiesCalculated is false, the centroid id 77, which names no point, is not
    // checked, and the area +0.0 passes. Both are saved and read back unchanged.
    line.propertiesCalculated = false;
    line.centroidPointId = 77;
    line.results[RESULT_A] = 0.0;
    EXPECT_EQ(WritersRefusal(model.model), "");

    ReportingModel reader;
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(model.model)));
    EXPECT_EQ(reader.model.FindSection(2)->centroidPointId, 77);
    ExpectSameStoredContent(model.model, reader.model);
}

// The export writes its own project through the same check: a chosen section
// whose stored value the reader refuses is not exported.
TEST(ProjectFileChecksTest, AnExportIsCheckedAsASave)
{
    ScratchFolder folder;
    const std::string path = folder.Path("export.klx").string();
    ReportingModel model;
    BuildRichModel(model.model);
    // The line section's centroid, which the file numbers after the curve's
    // points 5 and 6.
    model.model.m_points[8]->further[0] = kNaN;
    EXPECT_FALSE(model.model.ExportSectionsToProjectFile({2}, path.c_str()));
    EXPECT_EQ(model.user.BoxTexts(), std::vector<std::string>{"Cannot write the file [" + path
                                                              + "].\n\n(It would not open again: point [3] has a "
                                                                "further value that is not a finite number)"});
    EXPECT_TRUE(folder.FileNames().empty());

    // With the value finite again and the old box cleared, the same export succeeds and our reader
    // opens the file it wrote.
    model.model.m_points[8]->further[0] = 0.0;
    model.user.boxes.clear();
    ASSERT_TRUE(model.model.ExportSectionsToProjectFile({2}, path.c_str()));
    ReportingModel reader;
    EXPECT_TRUE(reader.model.ReadProjectFile(path, false));
}

} // namespace
