// Records laid out before they are written, as the element formation's
// workers fill them in any order, must read back as the records appended one
// after another; a record that does not fill its room is refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "solver/SolverInput.h"

namespace {

struct Record {
    std::vector<int> equations;
    std::vector<double> upperTriangle;
};

// Records of 2, 0 and 3 equations: the rooms differ, one is empty.
const std::vector<Record> kRecords = {
    {{1, 4}, {2.0, -1.0, 3.0}},
    {{}, {}},
    {{2, 3, 5}, {4.0, 0.5, -0.25, 5.0, 1.5, 6.0}},
};

void ExpectRecords(const ElementStream& stream, const std::vector<Record>& records) {
    ASSERT_EQ(stream.ElementCount(), static_cast<int>(records.size()));
    for (int e = 0; e < stream.ElementCount(); ++e) {
        const auto equations = stream.Equations(e);
        const auto triangle = stream.UpperTriangle(e);
        EXPECT_EQ(std::vector<int>(equations.begin(), equations.end()), records[e].equations) << "record " << e;
        EXPECT_EQ(std::vector<double>(triangle.begin(), triangle.end()), records[e].upperTriangle) << "record " << e;
    }
}

ElementStream LaidOut(const std::vector<Record>& records) {
    ElementStream stream;
    for (const Record& record : records) stream.AppendUnwrittenRecord(record.equations.size());
    return stream;
}

TEST(ElementStream, RecordsWrittenInAnyOrderReadAsAppendedInOrder) {
    ElementStream stream = LaidOut(kRecords);
    for (int e : {2, 0, 1}) stream.WriteRecord(e, kRecords[e].equations, kRecords[e].upperTriangle);
    ExpectRecords(stream, kRecords);
}

TEST(ElementStream, AWriteThatDoesNotFillItsRoomIsRefused) {
    ElementStream stream = LaidOut(kRecords);
    // The third record's equations and triangle in the first one's room.
    EXPECT_THROW(stream.WriteRecord(0, kRecords[2].equations, kRecords[2].upperTriangle), std::invalid_argument);
    // The right equations with a triangle one entry short.
    const std::vector<double> shortTriangle(kRecords[2].upperTriangle.begin(), kRecords[2].upperTriangle.end() - 1);
    EXPECT_THROW(stream.WriteRecord(2, kRecords[2].equations, shortTriangle), std::invalid_argument);
}

TEST(ElementStream, KeepFirstLeavesTheLeadingRecordsToAppendAfter) {
    ElementStream stream = LaidOut(kRecords);
    for (int e = 0; e < 3; ++e) stream.WriteRecord(e, kRecords[e].equations, kRecords[e].upperTriangle);
    stream.KeepFirst(1);
    ExpectRecords(stream, {kRecords[0]});
    stream.AppendElement(kRecords[2].equations, kRecords[2].upperTriangle);
    ExpectRecords(stream, {kRecords[0], kRecords[2]});
}

}  // namespace
