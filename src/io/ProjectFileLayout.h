#pragma once
// The project file's layout shared by the full save, the read and the subset
// export: the header, the collections (an unsigned count, then the records) and
// the bounds every id read from a file must keep.

#include "io/ProjectFileBytes.h"
#include "model/CoordinateLimits.h"
#include "model/IdLimits.h"
#include "model/ModelRecords.h"
#include "model/TextFormat.h"

#include <climits>
#include <cstddef>
#include <memory>
#include <string>

class CMessageReporter;
class CSectModel;

// The version every file is written in; older files are read too.
constexpr int kProjectFileVersion = 20051227;

// The seven next-id counters of the header, in file order.
struct ProjectIdCounters {
    int section;
    int closedLoop;
    int curve;
    int point;
    int material;
    int ucs;
    int group;
};

// The header with every setting of the model and the given counters.
void WriteProjectHeader(ProjectFileWriter& file, const CSectModel& model, const ProjectIdCounters& counters);

// Stores the bytes under path, replacing any old file only once the new one is
// complete; a failure shows its error box and gives false.
bool StoreProjectFile(const CMessageReporter& reporter, const std::string& path, const std::string& bytes);

// True when the reader would take the model's file; otherwise shows the error
// box that names what it would refuse, and nothing is to be written.
bool CheckProjectWritable(const CSectModel& model, const CMessageReporter& reporter, const std::string& path);

// The fewest bytes each record can take (its names and lists empty): a
// collection's count is checked against these before any record is built.
namespace RecordBytes {
constexpr std::size_t kCount = 4;
constexpr std::size_t kName = 4;
constexpr std::size_t kIdList = kCount;
constexpr std::size_t kSectionFixedWithShearAreas = 203;  // fields 1 to 28, name bytes aside
constexpr std::size_t kShearAreas = 16;
constexpr std::size_t kSection = kSectionFixedWithShearAreas + 5 * kCount + kIdList;  // five collections
constexpr std::size_t kSectionWithoutShearAreas = kSection - kShearAreas;
constexpr std::size_t kDomain = 4 + 1 + 4 + kIdList;
constexpr std::size_t kSectionLoop = 4 + 4 + kIdList;
constexpr std::size_t kSectionCurve = 4 + 4 + 4 + 2 * kIdList;
constexpr std::size_t kFacet = 20;
constexpr std::size_t kPoint = 44;
constexpr std::size_t kClosedLoop = 4 + kIdList;
constexpr std::size_t kCurve = 4 + 4 + 8 + 4 + 2 * kIdList;
constexpr std::size_t kMaterial = 4 + kName + 8 + 8;
constexpr std::size_t kUcs = 4 + kName + 4 + 10 * 8;
constexpr std::size_t kGroup = 4 + kName + 3 * kIdList;
} // namespace RecordBytes

// The ids a kind may use: from lowest up to, not including, beyond. Kinds the
// view keys by id stay below the model's limits; the others stop short of the
// largest int so that the counter past them still fits.
struct IdBounds {
    int lowest;
    int beyond;
    const char* kind;
    int sectionId = 0;  // the section that holds the records; 0 for the model's own
};

inline IdBounds BoundsOf(IdKind kind, const char* name)
{
    return {1, IdUpperBound(kind), name};
}

inline IdBounds PositiveIdBounds(const char* name)
{
    return {1, INT_MAX, name};
}

// The ids of the model's records, kind by kind; the UCS take 0 for the GCS.
struct ModelIdBounds {
    IdBounds section = BoundsOf(IdKind::Section, "section");
    IdBounds closedLoop = BoundsOf(IdKind::ClosedLoop, "closed loop");
    IdBounds curve = BoundsOf(IdKind::Curve, "curve");
    IdBounds point = BoundsOf(IdKind::Point, "point");
    IdBounds material = PositiveIdBounds("material");
    IdBounds ucs = {0, INT_MAX, "UCS"};
    IdBounds group = PositiveIdBounds("group");
};

// The ids of one section's own records, which the messages name with it.
struct SectionIdBounds {
    explicit SectionIdBounds(int sectionId)
        : domain{1, IdUpperBound(IdKind::Domain), "domain", sectionId},
          loop{1, INT_MAX, "section loop", sectionId},
          curve{1, INT_MAX, "section curve", sectionId},
          facet{1, INT_MAX, "facet", sectionId},
          point{1, INT_MAX, "section point", sectionId}
    {
    }
    IdBounds domain, loop, curve, facet, point;
};

inline void RequireIdInBounds(int id, const IdBounds& bounds)
{
    if (id < bounds.lowest || id >= bounds.beyond)
        throw ProjectFileDamaged(std::string("a ") + bounds.kind + " id is out of range");
}

// A second record of an id: the map keeps one record per id, so one of the
// two would be lost without a word.
[[noreturn]] inline void RefuseRepeatedId(int id, const IdBounds& bounds)
{
    if (bounds.sectionId == 0)
        throw ProjectFileDamaged(FormatText("%s [%d] is stored twice", bounds.kind, id));
    throw ProjectFileDamaged(FormatText("%s [%d] of section [%d] is stored twice", bounds.kind, id, bounds.sectionId));
}

// A next-id counter: at least 1 and no further than the first id the kind may
// not use.
inline void RequireCounterInBounds(int nextId, const IdBounds& bounds)
{
    if (nextId < 1 || nextId > bounds.beyond)
        throw ProjectFileDamaged(std::string("the next ") + bounds.kind + " id is out of range");
}

// Ends the read when the condition fails, with what damage() words. The text
// is built only then: a sound file has hundreds of thousands of records, and
// each would pay for a message it never shows.
template <class Damage>
void RequireSound(bool condition, Damage damage)
{
    if (!condition)
        throw ProjectFileDamaged(damage());
}

// Positions and lengths the model cannot hold (not numbers, or beyond its
// largest coordinate) end the read; field() names the record and its field.
template <class Field>
void RequireHeldCoordinates(const double* values, std::size_t count, Field field)
{
    for (std::size_t k = 0; k < count; ++k) {
        RequireSound(IsHeldCoordinate(values[k]), [&field] {
            return field() + FormatText(" that is not a number or is larger than %g", kLargestCoordinate);
        });
    }
}

template <class T, class Write>
void WriteCollection(ProjectFileWriter& file, const IdMap<T>& records, Write writeRecord)
{
    file.WriteCount(records.size());
    for (const auto& [id, record] : records)
        writeRecord(file, record.get());
}

// Builds each record with its defaults, reads it and files it under its id; a
// record whose id is already filed ends the read.
template <class T, class Read>
void ReadCollection(ProjectFileReader& file, std::size_t minRecordBytes, const IdBounds& bounds, IdMap<T>& records,
                    Read readRecord)
{
    const std::size_t count = file.ReadCount(minRecordBytes);
    for (std::size_t i = 0; i < count; ++i) {
        auto record = std::make_unique<T>();
        readRecord(file, record.get());
        RequireIdInBounds(record->id, bounds);
        const int id = record->id;
        if (!records.try_emplace(id, std::move(record)).second)
            RefuseRepeatedId(id, bounds);
    }
}
