// Project files are untrusted input: truncated, flipped, oversized or
// inconsistent files are refused with a box, never crash or hang, and leave
// the model exactly as it was.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>

namespace {

// Tests the project file reader against damaged bytes: every truncation of a rich project, every
// single-byte flip, counts and name lengths that promise more than follows, header settings and
// ids out of range, references to absent records and trailing bytes. Fixtures come from two
// sources: a rich model written by ProjectBytes, or EmptyProjectParts, an empty project laid out
// field by field with LayoutBytes so one field can be swapped for a hostile value. Refusals are
// checked through ExpectRefused, which wants one error box with a known start, no printed lines
// and a new model. Files that are accepted are checked by writing them again or by comparing the
// model's stored content.
const char* const kDamagedPrefix = "Cannot read the TARVO/KLX project file.\n\n(Damaged file: ";

// Builds the rich model afresh on each call, so every caller gets the same bytes and can cut or
// flip its own copy.
std::string RichProjectBytes()
{
    CSectModel model;
    BuildRichModel(model);
    return ProjectBytes(model);
}

// A refused file shows one error box and leaves the model new.
void ExpectRefused(const std::string& bytes, const std::string& boxStart = kDamagedPrefix)
{
    ReportingModel reader;
    EXPECT_FALSE(ReadFromBytes(reader.model, bytes, true));
    ASSERT_EQ(reader.user.boxes.size(), 1u);
    EXPECT_EQ(reader.user.boxes[0].kind, BoxKind::Error);
    // rfind with start position 0 only matches at the very beginning, so this tests that the box
    // text starts with boxStart.
    EXPECT_EQ(reader.user.boxes[0].text.rfind(boxStart, 0), 0u) << reader.user.boxes[0].text;
    EXPECT_TRUE(reader.user.lines.empty());
    ExpectNewModel(reader.model);
}

TEST(ProjectFileHostileTest, EveryProperPrefixOfARichFileIsRefused)
{
    const std::string whole = RichProjectBytes();
    // The size floor makes sure the loop below reaches well past the header into many records; a
    // tiny file would leave most of the reader untried.
    ASSERT_GT(whole.size(), 2000u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // Prefixes of 0 to 3 bytes are only required to start with the first sentence, not with
        // the damaged-file note; for example, length 3 takes the short text and length 4 the full
        // prefix.
        ExpectRefused(whole.substr(0, length), length < 4 ? "Cannot read the TARVO/KLX project file." : kDamagedPrefix);
        // Stops at the first failing length, so one broken check reports once rather than for each
        // of the thousands of longer prefixes.
        if (HasFailure())
            return;
    }
}

TEST(ProjectFileHostileTest, FlippedBytesNeverYieldABrokenModel)
{
    // Without its long name, which holds nothing worth flipping.
    CSectModel rich;
    BuildRichModel(rich);
    rich.m_materials.erase(5);
    const std::string whole = ProjectBytes(rich);
    // 0xFF inverts a whole byte and 0x01 changes only its lowest bit, so each position is tried
    // with a large and a minimal change, giving two reads per byte.
    for (unsigned char mask : {0xFFu, 0x01u}) {
        for (std::size_t at = 0; at < whole.size(); ++at) {
            std::string flipped = whole;
            flipped[at] = static_cast<char>(flipped[at] ^ mask);
            ReportingModel reader;
            // Here a refusal only has to leave the model new; unlike ExpectRefused, the boxes are
            // not counted.
            if (!ReadFromBytes(reader.model, flipped)) {
                ExpectNewModel(reader.model);
                continue;
            }
            // What was accepted must be a model our own reader takes again,
            // unchanged to the byte.
            const std::string accepted = ProjectBytes(reader.model);
            ReportingModel again;
            ASSERT_TRUE(ReadFromBytes(again.model, accepted)) << at;
            ASSERT_EQ(ProjectBytes(again.model), accepted) << at;
            // Also catches an EXPECT failure raised inside ExpectNewModel, ending the loop before
            // every later position repeats the report.
            if (HasFailure())
                return;
        }
    }
}

// An empty project with its collections spelt out, so that one field can be
// replaced by a hostile value.
struct EmptyProjectParts {
    // Later tests overwrite header.bytes in place at fixed offsets, so the header is kept as
    // LayoutBytes rather than as a plain string.
    LayoutBytes header = NewProjectHeader();
    // Each collection starts as a count of 0 with no records after it.
    std::string sections = LayoutBytes().UInt(0).bytes;
    std::string loops = LayoutBytes().UInt(0).bytes;
    std::string curves = LayoutBytes().UInt(0).bytes;
    std::string points = LayoutBytes().UInt(0).bytes;
    std::string materials = LayoutBytes().UInt(0).bytes;
    // A new project's UCS list is not empty: it holds the count 1 followed by the GCS record.
    std::string ucs = [] {
        LayoutBytes gcs;
        gcs.UInt(1);
        return AppendNewGcsRecord(gcs).bytes;
    }();
    std::string groups = LayoutBytes().UInt(0).bytes;

    // Joins the parts in file order; a replacement must fit into this order, because the reader
    // meets each part only after all the parts before it.
    std::string Bytes() const { return header.bytes + sections + loops + curves + points + materials + ucs + groups; }
};

TEST(ProjectFileHostileTest, CountsOfAllOnesAreRefusedBeforeAnythingIsBuilt)
{
    // The largest value the unsigned count can hold; no records follow it, so the file runs out
    // long before such a count could be met.
    const std::string allOnes = LayoutBytes().UInt(0xFFFFFFFFu).bytes;
    // Each entry swaps one part. The last two hide the huge count inside a record: after a group's
    // id 1 and name g, and as the list length of closed loop 1, which then holds only two ids.
    const std::vector<std::function<void(EmptyProjectParts&)>> hostile = {
        [&](EmptyProjectParts& p) { p.sections = allOnes; },
        [&](EmptyProjectParts& p) { p.loops = allOnes; },
        [&](EmptyProjectParts& p) { p.curves = allOnes; },
        [&](EmptyProjectParts& p) { p.points = allOnes; },
        [&](EmptyProjectParts& p) { p.materials = allOnes; },
        [&](EmptyProjectParts& p) { p.ucs = allOnes; },
        [&](EmptyProjectParts& p) { p.groups = allOnes; },
        [&](EmptyProjectParts& p) { p.groups = LayoutBytes().UInt(1).Int(1).Name("g").UInt(0xFFFFFFFFu).bytes; },
        [&](EmptyProjectParts& p) {
            p.loops = LayoutBytes().UInt(1).Int(1).UInt(0xFFFFFFFFu).Int(1).Int(2).bytes;
        },
    };
    // SCOPED_TRACE tags any failure with the index into hostile, since the lambdas have no names.
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        EmptyProjectParts parts;
        hostile[i](parts);
        ExpectRefused(parts.Bytes());
    }
}

// Material 1 with a stored name length that is given apart from the name bytes really written,
// followed by a modulus of 1.0 and a ratio of 0.1.
std::string FileWithMaterialNameLength(std::int32_t length, const std::string& nameBytes)
{
    EmptyProjectParts parts;
    parts.materials = LayoutBytes().UInt(1).Int(1).Int(length).Raw(nameBytes).Double(1.0).Double(0.1).bytes;
    return parts.Bytes();
}

TEST(ProjectFileHostileTest, NameLengthsAreCheckedAgainstTheBytesLeft)
{
    // A negative length, and lengths greater than the bytes written for the name; with 5 over
    // "abc" the name would take two bytes of the modulus, shifting every field after it.
    ExpectRefused(FileWithMaterialNameLength(-1, ""));
    ExpectRefused(FileWithMaterialNameLength(INT_MAX, "abc"));
    ExpectRefused(FileWithMaterialNameLength(200, std::string(10, 'x')));
    ExpectRefused(FileWithMaterialNameLength(5, "abc"));

    // A long name is read whole and kept; a zero byte ends it as the writer
    // would have.
    ReportingModel reader;
    // A 1024-byte name is kept in full, so no shorter limit applies up to that length.
    ASSERT_TRUE(ReadFromBytes(reader.model, FileWithMaterialNameLength(1024, std::string(1024, 'n'))));
    EXPECT_EQ(reader.model.FindMaterial(1)->name, std::string(1024, 'n'));
    ReportingModel zero;
    // The length-4 constructor keeps the embedded zero; all four bytes are consumed, but the name
    // ends at the zero, leaving "ab".
    ASSERT_TRUE(ReadFromBytes(zero.model, FileWithMaterialNameLength(4, std::string("ab\0d", 4))));
    EXPECT_EQ(zero.model.FindMaterial(1)->name, "ab");
}

TEST(ProjectFileHostileTest, IdListsRunningPastTheEndAreRefused)
{
    EmptyProjectParts inGroup;
    // Group 1 named g with two empty id lists, then a third list that claims 3 ids but holds one;
    // the groups are the last part, so the reader meets the end of the file.
    inGroup.groups = LayoutBytes().UInt(1).Int(1).Name("g").IdList({}).IdList({}).UInt(3).Int(1).bytes;
    ExpectRefused(inGroup.Bytes());

    EmptyProjectParts inCurve;
    // A curve whose second id list claims 1000 ids with only the later parts after it, so the list
    // must be checked against the bytes left, not where the curves end.
    inCurve.curves = LayoutBytes().UInt(1).Int(1).Int(1).Double(0.0).Int(0).IdList({}).UInt(1000).bytes;
    ExpectRefused(inCurve.Bytes());
}

TEST(ProjectFileHostileTest, SettingsOutOfRangeAreRefusedAsDamaged)
{
    struct Case {
        const char* what;
        // Byte offset into header.bytes; value is the encoded replacement, 4 bytes for an Int and
        // 8 for a Double.
        std::size_t offset;
        std::string value;
    };
    const auto i32 = [](std::int32_t v) { return LayoutBytes().Int(v).bytes; };
    const auto f64 = [](double v) { return LayoutBytes().Double(v).bytes; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Offsets follow the case names: grid count x at 8, y at 12, grid size 16, length unit 24,
    // force unit 28, next section id 32, next point id 44, next group id 56, tolerance 60 and
    // angle step 68.
    const Case cases[] = {
        {"grid count x 0", 8, i32(0)},          {"grid count x -10002", 8, i32(-10002)},
        {"grid count y -2", 12, i32(-2)},       {"grid size 0", 16, f64(0.0)},
        {"grid size NaN", 16, f64(nan)},        {"length unit 0", 24, i32(0)},
        {"length unit 6", 24, i32(6)},          {"force unit 0", 28, i32(0)},
        {"force unit 7", 28, i32(7)},           {"next section id 0", 32, i32(0)},
        {"next section id 1001", 32, i32(1001)}, {"next point id -5", 44, i32(-5)},
        {"next group id 0", 56, i32(0)},        {"tolerance 0", 60, f64(0.0)},
        {"tolerance -1", 60, f64(-1.0)},        {"tolerance infinite", 60, f64(inf)},
        {"angle step 0", 68, f64(0.0)},         {"angle step NaN", 68, f64(nan)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyProjectParts parts;
        // Replacing a field with a value of the same width keeps every later offset where it was.
        parts.header.bytes.replace(c.offset, c.value.size(), c.value);
        ExpectRefused(parts.Bytes());
    }

    // The edges that are still sound.
    EmptyProjectParts edges;
    // Grid count x 10000, grid count y 1, length unit 5, force unit 6 and next section id 1000 are
    // accepted, beside the refused 0, -2, 6, 7 and 1001 above.
    edges.header.bytes.replace(8, 4, i32(10000));
    edges.header.bytes.replace(12, 4, i32(1));
    edges.header.bytes.replace(24, 4, i32(5));
    edges.header.bytes.replace(28, 4, i32(6));
    edges.header.bytes.replace(32, 4, i32(1000));
    ReportingModel reader;
    ASSERT_TRUE(ReadFromBytes(reader.model, edges.Bytes()));
    EXPECT_EQ(reader.model.m_gridCountX, 10000);
    EXPECT_EQ(reader.model.m_nextSectionId, 1000);
}

TEST(ProjectFileHostileTest, IdsOutOfRangeAreRefused)
{
    const auto point = [](std::int32_t id) {
        // One point record with the id under test followed by five zero doubles, so only the id
        // can cause the refusal.
        return LayoutBytes().UInt(1).Int(id).Double(0).Double(0).Double(0).Double(0).Double(0).bytes;
    };
    for (std::int32_t id : {0, -3, 1000000, INT_MAX}) {
        SCOPED_TRACE(id);
        EmptyProjectParts parts;
        parts.points = point(id);
        ExpectRefused(parts.Bytes());
    }
    EmptyProjectParts group;
    // A group laid out soundly, with its three id lists complete, so only the id INT_MAX can cause
    // the refusal.
    group.groups = LayoutBytes().UInt(1).Int(INT_MAX).Name("g").IdList({}).IdList({}).IdList({}).bytes;
    ExpectRefused(group.Bytes());

    EmptyProjectParts trailing;
    // One byte after the last group must be refused: the file has to end exactly where the groups
    // end.
    trailing.groups += "x";
    ExpectRefused(trailing.Bytes());
}

// A rich model with one reference broken, written by our own writer (which
// writes what it is given).
TEST(ProjectFileHostileTest, ReferencesToRecordsTheFileDoesNotHoldAreRefused)
{
    const std::vector<std::pair<const char*, std::function<void(CSectModel&)>>> breaks = {
        {"curve names a missing point", [](CSectModel& m) { m.m_curves[6]->pointIds = {1, 77}; }},
        {"closed loop names a missing curve", [](CSectModel& m) { m.m_closedLoops[1]->curveIds = {1, -77}; }},
        {"closed loop names curve INT_MIN", [](CSectModel& m) { m.m_closedLoops[1]->curveIds = {INT_MIN}; }},
        {"section names a missing model curve", [](CSectModel& m) { m.m_sections[2]->curveIds = {5, 77}; }},
        {"domain names a missing loop", [](CSectModel& m) { m.m_sections[1]->domains[1]->loopIds = {1, 77}; }},
        {"section loop names a missing curve", [](CSectModel& m) { m.m_sections[1]->loops[1]->curveIds = {77}; }},
        {"section curve names a missing point", [](CSectModel& m) { m.m_sections[1]->curves[1]->pointIds = {1, 77}; }},
        {"facet names a missing point", [](CSectModel& m) { m.m_sections[1]->facets[2]->pointIds[2] = 77; }},
        {"section of type 3", [](CSectModel& m) { m.m_sections[2]->type = 3; }},
        {"domain id 1000", [](CSectModel& m) {
             m.m_sections[1]->domains[1000] = std::make_unique<T_DOMAIN_D>();
             m.m_sections[1]->domains[1000]->id = 1000;
         }},
    };
    // Each case starts from a fresh rich model, so one break never carries over into the next
    // case.
    for (const auto& [what, breakIt] : breaks) {
        SCOPED_TRACE(what);
        CSectModel broken;
        BuildRichModel(broken);
        breakIt(broken);
        ExpectRefused(ProjectBytes(broken));
    }
}

TEST(ProjectFileHostileTest, LinksTheModelToleratesAreKept)
{
    CSectModel model;
    BuildRichModel(model);
    // A section not calculated has no use for its centroid link.
    model.m_sections[2]->propertiesCalculated = false;
    // With the section not calculated, a centroid id that names no point is read and kept as
    // written.
    model.m_sections[2]->centroidPointId = 77;
    model.m_sections[1]->facets[1]->domainId = 9;

    ReportingModel reader;
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(model)));
    EXPECT_EQ(reader.model.FindSection(2)->centroidPointId, 77);
    // The rich model's domain 2 names material 99, and that link is read back unchanged.
    EXPECT_EQ(reader.model.FindSection(1)->domains.at(2)->materialId, 99);
}

TEST(ProjectFileHostileTest, AFailedReadLeavesAUsedModelUntouched)
{
    ReportingModel reader;
    BuildRichModel(reader.model);
    std::string truncated = RichProjectBytes();
    truncated.resize(truncated.size() / 2);
    // The reader is fed the first half of the same rich file, so the read breaks partway through.
    EXPECT_FALSE(ReadFromBytes(reader.model, truncated));

    CSectModel expected;
    BuildRichModel(expected);
    // The refused read must leave the rich model it started from, not a new model and not a
    // partial one.
    ExpectSameStoredContent(expected, reader.model);
}

TEST(ProjectFileHostileTest, ASuccessfulReadLeavesNothingOfTheProjectReadOver)
{
    ReportingModel reader;
    BuildRichModel(reader.model);
    // Fills state that the file does not hold: an undo record and a newcomer for point 9, current
    // UCS 3 and last queried point 9.
    reader.model.RecordCreatedPoint(9, true);
    reader.model.AddNewcomerPoint(9, true);
    reader.model.m_currentUcsId = 3;
    reader.model.m_lastQueriedPointId = 9;

    CSectModel empty;
    ASSERT_TRUE(ReadFromBytes(reader.model, ProjectBytes(empty)));
    // Reading an empty project over it must clear all of this, including the undo history.
    ExpectNewModel(reader.model);
    EXPECT_TRUE(reader.model.IsUndoEmpty());
    EXPECT_TRUE(reader.model.m_newcomerPoints.empty());
    EXPECT_EQ(reader.model.m_currentUcsId, 0);
    EXPECT_EQ(reader.model.m_lastQueriedPointId, 0);
}

} // namespace
