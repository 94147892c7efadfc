/*
 * Keeps the event log's lines in memory and moves them to and from a file. AddLogLine trims the
 * oldest lines before appending and tells the view through OnLineAdded. LoadFile replaces the
 * lines with a file's and keeps its encoding, and SaveFile writes them back in that encoding.
 */
#include "scheduler/EventLog.h"

#include "common/FileIO.h"

namespace kelvane {

std::string EventLogFileName(const std::string& dataFolder)
{
    return dataFolder + EventLogFileBaseName;
}

size_t EventLog::TrimLog()
{
    size_t dropped = 0;
    // Comparing as int64 keeps a zero or negative MaxLogLines from turning into a huge size_t;
    // such a limit empties the deque.
    while (!m_lines.empty() && static_cast<int64_t>(m_lines.size()) > int64_t{MaxLogLines}) {
        m_lines.pop_front();
        ++dropped;
    }
    return dropped;
}

void EventLog::AddLogLine(const std::string& text)
{
    if (!LogIsOn) {
        return;
    }
    // Trimming comes first, so `dropped` counts the lines gone before this one: the view removes
    // that many from its front, then appends the new line.
    const size_t dropped = TrimLog();
    m_lines.push_back(text);
    if (OnLineAdded) {
        OnLineAdded(dropped, text);
    }
}

void EventLog::AddStartupHeader(const std::string& nowText, bool schedulingOn, int32_t eventTimerInterval,
                                int32_t toleranceSeconds)
{
    AddLogLine("[" + nowText + "]");
    if (!schedulingOn) {
        AddLogLine("Scheduled Events are OFF");
    }
    AddLogLine("Timer: " + std::to_string(eventTimerInterval));
    AddLogLine("Tolerance: " + std::to_string(toleranceSeconds));
    AddLogLine(LogSeparatorLine);
}

void EventLog::LoadFile(const std::string& file)
{
    if (!FileExists(file)) {
        return;
    }
    const auto bytes = ReadFileBytes(file);
    if (!bytes) {
        return;
    }
    const DecodedText decoded = DecodeTextLenient(bytes.value());
    m_encoding = decoded.encoding;
    const std::vector<std::string> lines = SplitLines(decoded.utf8);
    m_lines.assign(lines.begin(), lines.end());
}

std::string EventLog::FileBytes() const
{
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return EncodeText(text, m_encoding);
}

Status EventLog::SaveFile(const std::string& file) const
{
    if (const Status written = WriteFileAtomically(file, FileBytes()); !written) {
        return Status::Error(UnableToWrite(file, written.message()));
    }
    return Status::Ok();
}

} // namespace kelvane
