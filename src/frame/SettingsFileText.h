#pragma once
// The text of the settings file (wxFileConfig's format) checked line by line
// as the toolkit reads it, before the toolkit does: it asserts or complains
// on lines it cannot place (a key with no name, a group header met twice, a
// key met twice in one group, words after a header, a line of neither kind).
// The byte-order marks the text starts with are noise, however many: they
// are dropped before it is read, so that the first line keeps its name. No
// window code.

#include <string>
#include <string_view>

struct SettingsFileText {
    // The lines that read soundly, each ended by a line break: blank lines,
    // comments, a group's header the first time (cut after its "]"), and
    // "key=value" lines with a name met once in their group. The lines under
    // a header that is not sound go with it. They never start with a mark,
    // which a later read would drop: a line that would start them so (one
    // met after dropped lines) is not sound.
    std::string sound;
    // Some line did not read soundly, nor whole: a line that is no UTF-8
    // text (which the toolkit would read otherwise: all its lines as
    // Latin-1) or holds a NUL (where the toolkit stops reading).
    bool damaged = false;
    // The text started with byte-order marks, which the sound lines are
    // without.
    bool leadingMarks = false;
};

SettingsFileText CheckedSettingsText(std::string_view bytes);
