/*
 * Holds an XScreenSaver resource file as its physical lines plus an index of the resources in
 * them, each with its name, first line, line count and value column, and answers queries and makes
 * edits on those lines. Parse splits the text at LF alone, then Reindex builds the index and
 * reports the first line it cannot read. SetValue, AddProgram and ReplaceCommand rewrite only the
 * lines they touch, then call Reindex so the index matches the lines again. RawValue joins a
 * value's continuation lines, and ParseHackPrograms splits the programs value at each "\n" escape
 * into entries that ParseEntry reads. Text writes every line back with LF, so untouched lines come
 * out unchanged.
 */
#include "platform/xscreensaver/XScreenSaverPreferences.h"

#include <algorithm>

namespace kelvane::platform {
namespace {

// The line AddProgram writes for an entry: four tabs, the entry, blanks, then the two characters
// backslash and n that end the entry. No continuation backslash follows, so the new line ends the
// list.
constexpr std::string_view EntryIndent = "\t\t\t\t";
constexpr std::string_view EntryEnd = "\t\t\t\t    \\n";

// Space and tab only; a CR is not a blank between a name and its colon, or between the colon and
// the value.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// What the daemon takes for space around a value: a blank, or a CR (a line's CR before its LF).
bool IsSpace(char c)
{
    return IsBlank(c) || c == '\r';
}

// Includes '*', '?' and '.', so "*mode" and "xscreensaver.mode" each read as a single name.
bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '*' || c == '?' || c == '-';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A line continues on the next when it ends in an odd number of backslashes (an even number is
// escaped backslashes); one with anything after them, a CR included, does not.
bool EndsWithContinuation(std::string_view line)
{
    size_t count = 0;
    // Counts the backslashes at the end: "a\" gives 1 and continues, "a\\" gives 2 and does not.
    while (count < line.size() && line[line.size() - 1 - count] == '\\') {
        ++count;
    }
    return count % 2 == 1;
}

// The line's text without the continuation backslash and the blanks (and a CR) at its end.
std::string_view WithoutContinuation(std::string_view line)
{
    if (EndsWithContinuation(line)) {
        line.remove_suffix(1);
    }
    while (!line.empty() && IsSpace(line.back())) {
        line.remove_suffix(1);
    }
    return line;
}

// Worked example: `- GL: "Foo Bar" foo --root` gives Enabled false, Visual "GL", PrettyName "Foo
// Bar" and Command "foo --root".
HackProgramEntry ParseEntry(std::string_view text)
{
    HackProgramEntry entry;
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '-') {
        entry.Enabled = false;
        text = TrimBlanks(text.substr(1));
    }
    // A first word that ends in a colon names the visual ("GL:").
    const size_t wordEnd = std::min(text.find_first_of(" \t"), text.size());
    if (wordEnd > 1 && text[wordEnd - 1] == ':' && text.front() != '"') {
        entry.Visual = std::string(text.substr(0, wordEnd - 1));
        text = TrimBlanks(text.substr(wordEnd));
    }
    if (!text.empty() && text.front() == '"') {
        const size_t close = text.find('"', 1);
        // An unclosed quote is left in place and becomes part of the command.
        if (close != std::string_view::npos) {
            entry.PrettyName = std::string(text.substr(1, close - 1));
            text = TrimBlanks(text.substr(close + 1));
        }
    }
    entry.Command = std::string(text);
    return entry;
}

// Whether the line would continue but for the CRs at its end.
bool ContinuationCutByCarriageReturn(std::string_view line)
{
    if (line.empty() || line.back() != '\r') {
        return false;
    }
    while (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return EndsWithContinuation(line);
}

} // namespace

std::string HackProgramEntry::ProgramName() const
{
    // With no blank, npos makes substr take the whole command; an empty command gives an empty
    // name.
    const size_t end = Command.find_first_of(" \t");
    return Command.substr(0, end);
}

// "\n" ends an entry. An escaped backslash or space keeps only the escaped character, and any
// other escape keeps both characters. Entries of blanks only are dropped: "a \n  \n b" yields "a"
// and "b".
std::vector<HackProgramEntry> ParseHackPrograms(std::string_view rawValue)
{
    std::vector<HackProgramEntry> entries;
    std::string current;
    auto finish = [&] {
        if (!TrimBlanks(current).empty()) {
            entries.push_back(ParseEntry(current));
        }
        current.clear();
    };
    for (size_t i = 0; i < rawValue.size(); ++i) {
        const char c = rawValue[i];
        // A backslash as the very last character has no escape to pair with and is copied as is.
        if (c == '\\' && i + 1 < rawValue.size()) {
            const char next = rawValue[++i];
            if (next == 'n') {
                finish();
            } else if (next == '\\' || IsSpace(next)) {
                current += next;
            } else {
                current += c;
                current += next;
            }
            continue;
        }
        current += c;
    }
    finish();
    return entries;
}

Result<XScreenSaverPreferences> XScreenSaverPreferences::Parse(std::string_view text)
{
    if (text.size() > MaximumFileSize) {
        return Result<XScreenSaverPreferences>::Error("it is larger than 4 MB");
    }
    if (text.find('\0') != std::string_view::npos) {
        return Result<XScreenSaverPreferences>::Error("it holds a NUL byte, so it is not a text file");
    }
    XScreenSaverPreferences preferences;
    size_t start = 0;
    // Text ending in LF gives no empty last line, so Text() writes it back byte for byte. "a\nb\n"
    // gives the lines "a" and "b"; text without a final LF gains one when written.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        preferences.m_lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (const std::optional<size_t> unread = preferences.Reindex()) {
        // The index counts from 0; the message counts lines from 1.
        std::string error = "line " + std::to_string(*unread + 1) + " is not a setting (\"name: value\") or a comment";
        // Most often a list written with CR LF line ends, which the daemon reads only up to the first CR.
        if (*unread > 0 && ContinuationCutByCarriageReturn(preferences.m_lines[*unread - 1])) {
            error += "; XScreenSaver does not continue line " + std::to_string(*unread) +
                     " onto it, as that line ends in a carriage return";
        }
        return Result<XScreenSaverPreferences>::Error(error);
    }
    return preferences;
}

// Reading continues past an unreadable line so later resources are still indexed. Lines that a
// continuation takes in are value text whatever they hold, even when they start with '!' or '#'.
std::optional<size_t> XScreenSaverPreferences::Reindex()
{
    std::optional<size_t> unread;
    m_resources.clear();
    for (size_t i = 0; i < m_lines.size();) {
        const std::string& line = m_lines[i];
        size_t pos = 0;
        while (pos < line.size() && IsSpace(line[pos])) {
            ++pos;
        }
        // A blank line, or a comment starting with '!' or '#' after leading space.
        if (pos == line.size() || line[pos] == '!' || line[pos] == '#') {
            ++i;
            continue;
        }
        const size_t nameStart = pos;
        while (pos < line.size() && IsNameCharacter(line[pos])) {
            ++pos;
        }
        size_t colon = pos;
        while (colon < line.size() && IsBlank(line[colon])) {
            ++colon;
        }
        // Refused when there is no name or no colon after the name and blanks; "foo bar: x" fails
        // at the space.
        if (pos == nameStart || colon >= line.size() || line[colon] != ':') {
            if (!unread) {
                unread = i;
            }
            ++i;
            continue;
        }
        Resource resource;
        resource.Name = line.substr(nameStart, pos - nameStart);
        // Only one leading star is removed, so "*mode" and "mode" share a name.
        if (resource.Name.front() == '*') {
            resource.Name.erase(0, 1);
        }
        size_t value = colon + 1;
        while (value < line.size() && IsBlank(line[value])) {
            ++value;
        }
        resource.FirstLine = i;
        resource.ValueColumn = value;
        size_t last = i;
        // The value takes in each following line while the one before ends in a continuation; at
        // the file's end the value ends.
        while (last + 1 < m_lines.size() && EndsWithContinuation(m_lines[last])) {
            ++last;
        }
        resource.LineCount = last - i + 1;
        m_resources.push_back(std::move(resource));
        i = last + 1;
    }
    return unread;
}

// Comments and blank lines of the defaults are left behind; only lines of resources that pass the
// name test are copied, continuation lines verbatim.
XScreenSaverPreferences XScreenSaverPreferences::FromSystemDefaults(const XScreenSaverPreferences& defaults)
{
    XScreenSaverPreferences preferences;
    preferences.m_lines = {"# XScreenSaver Preferences File", "# Made by Kelvane from the system's defaults.", ""};
    for (const Resource& resource : defaults.m_resources) {
        // Only the daemon's own settings: names with a dot or a star inside belong to other programs or
        // to single hacks.
        if (resource.Name.find_first_of(".*?") != std::string::npos) {
            continue;
        }
        for (size_t i = 0; i < resource.LineCount; ++i) {
            std::string line = defaults.m_lines[resource.FirstLine + i];
            if (i == 0) {
                const size_t star = line.find('*');
                // Only a star in the name part goes, turning "*mode: random" into "mode: random";
                // a star inside the value stays.
                if (star != std::string::npos && star < resource.ValueColumn) {
                    line.erase(star, 1);
                }
            }
            preferences.m_lines.push_back(std::move(line));
        }
    }
    (void)preferences.Reindex();
    return preferences;
}

int XScreenSaverPreferences::FindLast(std::string_view name) const
{
    // Searching backward gives the later of two settings of one name, which Value and every edit
    // then act on.
    for (size_t i = m_resources.size(); i-- > 0;) {
        if (m_resources[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string XScreenSaverPreferences::RawValue(const Resource& resource) const
{
    std::string value;
    for (size_t i = 0; i < resource.LineCount; ++i) {
        std::string_view line = m_lines[resource.FirstLine + i];
        if (i == 0) {
            // min guards a first line shorter than its value column.
            line.remove_prefix(std::min(resource.ValueColumn, line.size()));
        }
        // Only the one continuation backslash goes, and no blanks are trimmed, so escapes and
        // spacing reach ParseHackPrograms as written.
        if (EndsWithContinuation(line)) {
            line.remove_suffix(1);
        }
        value += line;
    }
    return value;
}

std::optional<std::string> XScreenSaverPreferences::Value(std::string_view name) const
{
    const int index = FindLast(name);
    if (index < 0) {
        return std::nullopt;
    }
    return std::string(TrimBlanks(RawValue(m_resources[static_cast<size_t>(index)])));
}

std::vector<HackProgramEntry> XScreenSaverPreferences::Programs() const
{
    const int index = FindLast("programs");
    if (index < 0) {
        return {};
    }
    return ParseHackPrograms(RawValue(m_resources[static_cast<size_t>(index)]));
}

void XScreenSaverPreferences::SetValue(std::string_view name, std::string_view value)
{
    const int index = FindLast(name);
    if (index >= 0) {
        const Resource& resource = m_resources[static_cast<size_t>(index)];
        // Keeps the name, colon and blanks. "mode:one" has value column 5, so this gives "mode:",
        // which gets a tab, then "mode:\tblank".
        std::string first = m_lines[resource.FirstLine].substr(0, resource.ValueColumn);
        if (!first.empty() && first.back() == ':') {
            first += '\t';
        }
        m_lines[resource.FirstLine] = first + std::string(value);
        const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(resource.FirstLine + 1);
        // Removes the value's continuation lines; for a one-line value the range is empty.
        m_lines.erase(from, from + static_cast<std::ptrdiff_t>(resource.LineCount - 1));
    } else {
        const int programs = FindLast("programs");
        std::string line = std::string(name) + ":\t\t" + std::string(value);
        if (programs >= 0) {
            // Inserting at the list's first line moves the whole list down by one.
            const auto at = static_cast<std::ptrdiff_t>(m_resources[static_cast<size_t>(programs)].FirstLine);
            m_lines.insert(m_lines.begin() + at, std::move(line));
        } else {
            AppendLine(std::move(line));
        }
    }
    (void)Reindex();
}

// The returned index is the number of entries before the new one, its place in Programs().
size_t XScreenSaverPreferences::AddProgram(std::string_view entryText)
{
    const std::string entryLine = std::string(EntryIndent) + std::string(entryText) + std::string(EntryEnd);
    const int index = FindLast("programs");
    if (index < 0) {
        // A new list: a header that continues, then the entry line, which ends it.
        AppendLine("programs:\t\t\t\t\t\t\t\t      \\");
        m_lines.push_back(entryLine);
        (void)Reindex();
        return 0;
    }
    const Resource resource = m_resources[static_cast<size_t>(index)];
    const size_t count = Programs().size();
    // A list with no entries is cut to its header plus a continuation, and the entry becomes its
    // only line.
    if (count == 0) {
        m_lines[resource.FirstLine] = m_lines[resource.FirstLine].substr(0, resource.ValueColumn) + "\\";
        const auto from = m_lines.begin() + static_cast<std::ptrdiff_t>(resource.FirstLine + 1);
        m_lines.erase(from, from + static_cast<std::ptrdiff_t>(resource.LineCount - 1));
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(resource.FirstLine + 1), entryLine);
        (void)Reindex();
        return 0;
    }
    // The last line of the list that holds an entry ends it; it is made to end its entry and continue.
    size_t last = resource.FirstLine;
    // Finds the last line of the list that holds anything besides blanks and a continuation.
    for (size_t i = 0; i < resource.LineCount; ++i) {
        std::string_view line = m_lines[resource.FirstLine + i];
        if (i == 0) {
            line.remove_prefix(std::min(resource.ValueColumn, line.size()));
        }
        if (!TrimBlanks(WithoutContinuation(line)).empty()) {
            last = resource.FirstLine + i;
        }
    }
    std::string ending(WithoutContinuation(m_lines[last]));
    // True only for an unescaped "\n" at the end. "x --root \n" ends its entry, but "x\\n"
    // (escaped backslash, then n) does not and gains " \n".
    const bool endsItsEntry = ending.size() >= 2 && ending.back() == 'n' &&
                              EndsWithContinuation(std::string_view(ending).substr(0, ending.size() - 1));
    if (!endsItsEntry) {
        ending += " \\n";
    }
    m_lines[last] = ending + "\\";
    // The list's lines after its last entry hold nothing but blanks and continuations: once the new
    // entry ends the list they would stand alone, so they go.
    const auto after = m_lines.begin() + static_cast<std::ptrdiff_t>(last + 1);
    // Erases from the line after the last entry up to the list's end.
    m_lines.erase(after, m_lines.begin() + static_cast<std::ptrdiff_t>(resource.FirstLine + resource.LineCount));
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last + 1), entryLine);
    (void)Reindex();
    return count;
}

bool XScreenSaverPreferences::ReplaceCommand(std::string_view oldCommand, std::string_view newCommand)
{
    const int index = FindLast("programs");
    if (index < 0 || oldCommand.empty()) {
        return false;
    }
    const Resource resource = m_resources[static_cast<size_t>(index)];
    for (size_t i = 0; i < resource.LineCount; ++i) {
        std::string& line = m_lines[resource.FirstLine + i];
        const size_t from = i == 0 ? std::min(resource.ValueColumn, line.size()) : 0;
        // The search starts past the name on the first line. Only the first whole match in the
        // list is replaced; later ones stay.
        for (size_t at = line.find(oldCommand, from); at != std::string::npos; at = line.find(oldCommand, at + 1)) {
            // Only a whole command: what stands before it ends a pretty name or a visual, or is blank; the
            // entry's end or a blank follows it.
            const size_t end = at + oldCommand.size();
            // "foo" in "barfoo --root" is skipped, as 'r' stands before it.
            const bool startsAlone = at == from || IsBlank(line[at - 1]) || line[at - 1] == '"' || line[at - 1] == ':';
            // A CR, the "\n" escape or a continuation backslash may follow the command.
            const bool endsAlone = end == line.size() || IsSpace(line[end]) || line[end] == '\\';
            if (startsAlone && endsAlone) {
                line.replace(at, oldCommand.size(), newCommand);
                (void)Reindex();
                return true;
            }
        }
    }
    return false;
}

void XScreenSaverPreferences::AppendLine(std::string line)
{
    // A file whose last line asks for a continuation would take the new line into its last value.
    if (!m_lines.empty() && EndsWithContinuation(m_lines.back())) {
        // The empty line ends the continuation, so the new line stands alone.
        m_lines.emplace_back();
    }
    m_lines.push_back(std::move(line));
}

std::string XScreenSaverPreferences::Text() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        // A line keeps its CR, if any: without it, a backslash before it would continue the line.
        text += line;
        // LF after every line, the last included, matching how Parse split the text.
        text += '\n';
    }
    return text;
}

} // namespace kelvane::platform
