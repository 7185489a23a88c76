// The byte layer: little-endian fields, bounded reads, and files that are
// replaced only once their successor is complete.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

#include <sys/stat.h>

namespace {

// Each field is packed right after the one before, so the expected 36 bytes add up as 4 + 4 for
// the two 32-bit fields, 8 for the double, 1 per flag, 4 + 2 for the name's length and characters,
// and 4 + 4 + 4 for the list's count and its two ids.
TEST(ProjectFileBytesTest, FieldsAreWrittenLittleEndianWithoutPadding)
{
    ProjectFileWriter file;
    file.WriteInt32(-2);
    file.WriteUInt32(0x01020304u);
    file.WriteDouble(1.5);
    file.WriteFlag(true);
    file.WriteFlag(false);
    // The name holds five characters with a NUL in the middle. The reader below gets back only
    // "ab" and ends with no bytes left, so the writer stores the name only up to that NUL.
    file.WriteName(std::string("ab\0cd", 5));
    file.WriteIdList({7, -1});
    const std::string expected("\xFE\xFF\xFF\xFF"
                               "\x04\x03\x02\x01"
                               "\0\0\0\0\0\0\xF8\x3F"
                               "\x01\x00"
                               "\x02\0\0\0ab"
                               "\x02\0\0\0\x07\0\0\0\xFF\xFF\xFF\xFF",
                               36);
    EXPECT_EQ(file.Bytes(), expected);

    // The reader walks the same bytes in the same order as the writes. Each read moves past
    // exactly the width that its write used.
    ProjectFileReader reader(expected, "x");
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadUInt32(), 0x01020304u);
    EXPECT_EQ(reader.ReadDouble(), 1.5);
    EXPECT_EQ(reader.ReadByte(), 1);
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.ReadName(), "ab");
    EXPECT_EQ(reader.ReadIdList(), (std::vector<int>{7, -1}));
    // Every byte has been used, and the next read throws ProjectFileDamaged instead of reading
    // past the end of the buffer.
    EXPECT_EQ(reader.BytesLeft(), 0u);
    EXPECT_THROW(reader.ReadByte(), ProjectFileDamaged);
}

TEST(ProjectFileBytesTest, ReadsNeverPassTheEnd)
{
    // ReadByte hands back the stored byte as it is. A byte other than 0 or 1 is not turned into a
    // flag value at this level.
    ProjectFileReader flag(std::string("\x7F", 1), "x");
    EXPECT_EQ(flag.ReadByte(), 0x7F);

    // Seven bytes is one short of the eight a double needs, so the read is refused rather than
    // partly done.
    ProjectFileReader shortDouble(std::string(7, '\0'), "x");
    EXPECT_THROW(shortDouble.ReadDouble(), ProjectFileDamaged);

    // Eight bytes left hold two ids, not three.
    ProjectFileReader counts(LayoutBytes().UInt(3).Int(1).Int(2).bytes, "x");
    EXPECT_THROW(counts.ReadIdList(), ProjectFileDamaged);
    // The count of 2 records at the given size of 44 would need 88 bytes, but only 43 follow, so
    // the count itself is refused before any record is read.
    ProjectFileReader records(LayoutBytes().UInt(2).Raw(std::string(43, '\0')).bytes, "x");
    EXPECT_THROW(records.ReadCount(44), ProjectFileDamaged);
    // The largest unsigned count with no bytes after it must fail the bounds check. It must not
    // wrap round or allocate space for that many records.
    ProjectFileReader allOnes(LayoutBytes().UInt(0xFFFFFFFFu).bytes, "x");
    EXPECT_THROW(allOnes.ReadCount(1), ProjectFileDamaged);

    // Three bytes follow each length. A negative length and INT_MIN are refused as negative, while
    // INT_MAX and 4 are refused because they ask for more than the 3 bytes left.
    for (std::int32_t length : {-1, INT_MIN, INT_MAX, 4}) {
        ProjectFileReader name(LayoutBytes().Int(length).Raw("abc").bytes, "x");
        EXPECT_THROW(name.ReadName(), ProjectFileDamaged) << length;
    }
}

// Each test gets its own scratch folder and a target path inside it. The folder is declared first
// so that it exists before the target's initializer calls Path on it.
class StoreFileTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::string target = folder.Path("project.klx").string();
};

// The old file is set to 0640 first, so the check below shows that the replacement takes over the
// old permission bits and is not left with the default mode of a new file.
TEST_F(StoreFileTest, ReplacesTheOldFileAndLeavesNothingElse)
{
    WriteWholeFile(target, "old contents");
    ::chmod(target.c_str(), 0640);
    ASSERT_EQ(StoreFileReplacing(target, "new"), FileStoreResult::Stored);
    EXPECT_EQ(ReadWholeFile(target), "new");
    // Only the target is left in the folder, so the temporary file used for the new contents has
    // been renamed into place or removed.
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"project.klx"});
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Saving through a symbolic link must write to the file the link points at. Renaming a new file
// over the link itself would turn the link into a plain file.
TEST_F(StoreFileTest, ASaveThroughALinkReplacesTheLinkedFile)
{
    WriteWholeFile(target, "old");
    const std::filesystem::path link = folder.Path("link.klx");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(StoreFileReplacing(link.string(), "new"), FileStoreResult::Stored);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadWholeFile(target), "new");
}

TEST_F(StoreFileTest, FailuresLeaveTheOldStateBehind)
{
    // The parent folder does not exist, so the temporary file cannot be created, and nothing at
    // all is left in the scratch folder.
    EXPECT_EQ(StoreFileReplacing(folder.Path("missing/project.klx").string(), "new"), FileStoreResult::CannotCreate);
    EXPECT_TRUE(folder.FileNames().empty());

    // A folder in the way cannot be replaced; the temporary file goes again.
    std::filesystem::create_directory(target);
    // The temporary file is written, but it cannot be renamed over a directory. The result is
    // CannotWrite, the temporary is removed, and the directory stays.
    EXPECT_EQ(StoreFileReplacing(target, "new"), FileStoreResult::CannotWrite);
    EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"project.klx"});
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

// The two store failures reach the user in different words. CannotWrite names the path, while
// CannotCreate gives a general message, and neither one prints a line.
TEST_F(StoreFileTest, AFailedSaveIsReportedAndPrintsNothing)
{
    ReportingModel project;
    std::filesystem::create_directory(target);
    EXPECT_FALSE(project.model.WriteProjectFile(target));
    EXPECT_EQ(project.user.BoxTexts(), std::vector<std::string>{"Cannot write the file [" + target + "]."});

    const std::string unreachable = folder.Path("missing/project.klx").string();
    EXPECT_FALSE(project.model.WriteProjectFile(unreachable));
    EXPECT_EQ(project.user.BoxTexts().back(), "Cannot create a KLX project file!");
    EXPECT_TRUE(project.user.lines.empty());
}

TEST_F(StoreFileTest, OnlyRegularFilesAreLoaded)
{
    std::string bytes;
    // A missing file and an empty name both give CannotOpen.
    EXPECT_EQ(LoadWholeFile(folder.Path("missing.klx").string(), bytes), FileLoadResult::CannotOpen);
    EXPECT_EQ(LoadWholeFile(folder.Path("").string(), bytes), FileLoadResult::CannotOpen);
    // A pipe without a writer would block a plain open.
    const std::string fifo = folder.Path("pipe.klx").string();
    // A FIFO with no writer must be refused without being opened for reading, or the test would
    // hang at this point.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(LoadWholeFile(fifo, bytes), FileLoadResult::CannotOpen);
    // Only a regular file with contents gets to Loaded, and its bytes come back unchanged.
    WriteWholeFile(target, "abc");
    ASSERT_EQ(LoadWholeFile(target, bytes), FileLoadResult::Loaded);
    EXPECT_EQ(bytes, "abc");
}

} // namespace
