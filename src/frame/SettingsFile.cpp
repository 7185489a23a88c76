#include "frame/SettingsFile.h"

#include "frame/SettingsFileAccess.h"
#include "frame/SettingsFileText.h"
#include "model/TextFormat.h"

#include <wx/fileconf.h>
#include <wx/mstream.h>

#include <optional>
#include <utility>

namespace {

// The toolkit reads settings from a stream handed to it by reference.
wxInputStream& Held(wxInputStream&& stream)
{
    return stream;
}

// The settings file as a note names it: with the file it leads to when it
// is a link, where a write goes.
std::string NamedWithItsLink(const std::filesystem::path& path)
{
    const std::filesystem::path file = LinkedFile(path);
    return file == path ? path.string() : path.string() + ", a link to " + file.string() + ",";
}

// The note on settings that are not kept: what the subject (the settings
// file, named) is or what befell it.
std::string NotKeptNote(const std::string& subject, const std::string& what)
{
    return subject + " " + what + ": the settings of this run are not kept.";
}

std::string SettingsFileNamed(const std::string& name)
{
    return "The settings file " + name;
}

// What a write found, or what befell it, as a note says it.
std::string WhatBefell(const SettingsWriteRefusal& refusal)
{
    switch (refusal.found) {
    case SettingsWriteRefusal::Found::Folder: return "is a folder";
    case SettingsWriteRefusal::Found::NotRegular: return "is not a regular file";
    case SettingsWriteRefusal::Found::Refused: break;
    }
    return "cannot be written (" + refusal.reason + ")";
}

// Settings read from a sound text; written, when they are written at all, to
// the settings file by Flush, never by the toolkit.
class SettingsFileConfig final : public wxFileConfig {
public:
    // Without a path the settings are this run's only. The file holds the
    // text unless told otherwise; what it holds is written over at the next
    // flush when it differs.
    SettingsFileConfig(const std::string& text, std::optional<std::filesystem::path> path,
                       std::optional<std::string> fileHolds = std::nullopt)
        : wxFileConfig(Held(wxMemoryInputStream(text.data(), text.size()))), path_(std::move(path)),
          written_(fileHolds ? std::move(*fileHolds) : text)
    {
        // Values read back as they were written: a file name holding a
        // dollar sign is no variable of the environment.
        SetExpandEnvVars(false);
    }

    ~SettingsFileConfig() override { Flush(); }

    bool Flush(bool = false) override
    {
        if (!path_)
            return true;
        wxMemoryOutputStream stream;
        Save(stream);
        std::string text(stream.GetLength(), '\0');
        stream.CopyTo(text.data(), text.size());
        if (text == written_)
            return true;
        if (const std::optional<SettingsWriteRefusal> refusal = ReplaceFileBytes(*path_, text)) {
            writeNote_ = NotKeptNote(SettingsFileNamed(NamedWithItsLink(*path_)), WhatBefell(*refusal));
            path_.reset();
            return false;
        }
        written_ = std::move(text);
        return true;
    }

    std::string TakeWriteNote() { return std::exchange(writeNote_, std::string()); }

private:
    std::optional<std::filesystem::path> path_;
    // What the file holds, as far as this run knows.
    std::string written_;
    std::string writeNote_;
};

OpenedSettings ForThisRun(const std::string& text, std::string note)
{
    return {std::make_unique<SettingsFileConfig>(text, std::nullopt), std::move(note)};
}

}  // namespace

OpenedSettings OpenSettingsFile(const std::filesystem::path& path)
{
    const SettingsFileBytes file = ReadSettingsFileBytes(path);
    const std::string named = SettingsFileNamed(path.string());
    switch (file.kind) {
    case SettingsFileKind::Absent: return {std::make_unique<SettingsFileConfig>("", path), {}};
    case SettingsFileKind::Folder: return ForThisRun("", NotKeptNote(named, "is a folder"));
    case SettingsFileKind::NotRegular: return ForThisRun("", NotKeptNote(named, "is not a regular file"));
    case SettingsFileKind::TooLarge:
        return ForThisRun("", NotKeptNote(named, FormatText("is larger than %zu bytes", MAX_SETTINGS_FILE_BYTES)));
    case SettingsFileKind::Unreadable:
        return ForThisRun("", NotKeptNote(named, "cannot be read (" + file.reason + ")"));
    case SettingsFileKind::Read: break;
    }
    const SettingsFileText text = CheckedSettingsText(file.bytes);
    if (!text.damaged) {
        // Leading marks are gone at the first write, whatever it writes.
        return {std::make_unique<SettingsFileConfig>(
                    text.sound, path, text.leadingMarks ? std::optional<std::string>(file.bytes) : std::nullopt),
                {}};
    }
    const std::optional<std::filesystem::path> copy = KeepBytesAside(path, file.bytes);
    if (!copy) {
        return ForThisRun(text.sound, FormatText("The settings file %s could not be read cleanly, nor kept aside: what "
                                                 "could be read is used this run.",
                                                 path.c_str()));
    }
    std::string note = FormatText("The settings file %s could not be read cleanly: it is kept as %s, and what could "
                                  "be read is used.",
                                  path.c_str(), copy->c_str());
    // Never the damaged text for the toolkit, which asserts on it.
    if (const std::optional<SettingsWriteRefusal> refusal = ReplaceFileBytes(path, text.sound))
        return ForThisRun(text.sound, note + " " + NotKeptNote("It", WhatBefell(*refusal)));
    return {std::make_unique<SettingsFileConfig>(text.sound, path), std::move(note)};
}

std::string TakeSettingsWriteNote()
{
    auto* settings = dynamic_cast<SettingsFileConfig*>(wxConfigBase::Get(false));
    return settings ? settings->TakeWriteNote() : std::string();
}
