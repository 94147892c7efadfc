/*
 * Maps the keys of settings.ini onto typed structs. The Read functions take an IniValues already
 * parsed, so many keys cost one file read; each missing or unparsable key falls back to a default,
 * and some values are clamped or checked against their enum. The Put functions add keys to an edit
 * the caller owns and commits. Each Write wraps one Put in its own IniFileEdit and commits it. The
 * start-up flag toggles and the event timer period are computed here as well.
 */
#include "settings/SettingsFile.h"

#include "settings/fileFunc.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

std::string ColumnKey(size_t index)
{
    // For example, index 3 gives "Column3".
    return "Column" + std::to_string(index);
}

const char* ColumnSection(bool maximized)
{
    return maximized ? MaximizedColumnWidthsSection : NormalColumnWidthsSection;
}

} // namespace

void ToggleStartMinimized(StartupFlags& flags)
{
    // When only StartMax is on, turning StartMin on clears it: {Max=1,Min=0} becomes
    // {Max=0,Min=1}. When both are on (as a file can hold), only StartMin flips: {1,1} becomes
    // {Max=1,Min=0}.
    if (flags.StartMax && !flags.StartMin) {
        flags.StartMax = false;
    }
    flags.StartMin = !flags.StartMin;
}

void ToggleStartMaximized(StartupFlags& flags)
{
    // The mirror of ToggleStartMinimized: {Min=1,Max=0} becomes {Min=0,Max=1}, and with both on
    // only StartMax flips.
    if (flags.StartMin && !flags.StartMax) {
        flags.StartMin = false;
    }
    flags.StartMax = !flags.StartMax;
}

std::string SettingsFileName(const std::string& dataFolder)
{
    // No separator is added, so dataFolder must already end with one.
    return dataFolder + SettingsFileBaseName;
}

WindowSettings ReadWindowSettings(const IniValues& stored, ScreenSize primaryScreen)
{
    WindowSettings result;
    result.Flags.Startup = ReadIniBool(stored, SettingsSection, "Startup", false);
    result.Flags.StartMin = ReadIniBool(stored, SettingsSection, "StartMin", false);
    result.Flags.StartMax = ReadIniBool(stored, SettingsSection, "StartMax", false);
    result.Flags.MinToTray = ReadIniBool(stored, SettingsSection, "MinToTray", false);

    WindowRect& rect = result.Rect;
    // Width and Height are read first because the default Left and Top depend on them. For
    // example, a 1920x1080 screen with the default 1024x780 gives Left (1920-1024)/2 = 448 and Top
    // (1080-780)/2 = 150.
    rect.Width = ReadIniInteger(stored, PlacementSection, "Width", 1024);
    rect.Height = ReadIniInteger(stored, PlacementSection, "Height", 780);
    // Computed in 64 bits: a stored size far outside the screen must not overflow the centring.
    rect.Left = ReadIniInteger(stored, PlacementSection, "Left",
                               static_cast<int32_t>((int64_t{primaryScreen.Width} - rect.Width) / 2));
    rect.Top = ReadIniInteger(stored, PlacementSection, "Top",
                              static_cast<int32_t>((int64_t{primaryScreen.Height} - rect.Height) / 2));

    // The flags override the stored state, and maximised wins when both are set; the stored
    // WindowState is read only when neither flag is set.
    if (result.Flags.StartMax) {
        result.State = WindowState::Maximized;
    } else if (result.Flags.StartMin) {
        result.State = WindowState::Minimized;
    } else {
        const int32_t state = ReadIniInteger(stored, PlacementSection, "WindowState", 0);
        // Only 1 and 2 name a non-normal state; any other stored number, such as 3 or -1, reads as
        // Normal.
        result.State = (state == 1 || state == 2) ? static_cast<WindowState>(state) : WindowState::Normal;
    }
    return result;
}

WindowRect ReadWindowRect(const IniValues& stored, const WindowRect& current)
{
    // The values follow WindowRect's field order: Left, Top, Width, Height.
    return {ReadIniInteger(stored, PlacementSection, "Left", current.Left),
            ReadIniInteger(stored, PlacementSection, "Top", current.Top),
            ReadIniInteger(stored, PlacementSection, "Width", current.Width),
            ReadIniInteger(stored, PlacementSection, "Height", current.Height)};
}

void PutStartupFlags(IniFileEdit& edit, const StartupFlags& flags)
{
    edit.SetBool(SettingsSection, "Startup", flags.Startup);
    edit.SetBool(SettingsSection, "StartMin", flags.StartMin);
    edit.SetBool(SettingsSection, "StartMax", flags.StartMax);
    edit.SetBool(SettingsSection, "MinToTray", flags.MinToTray);
}

void PutWindowPlacement(IniFileEdit& edit, WindowState state, const WindowRect& rect)
{
    // Stored as the enum's number 0 to 2, which ReadWindowSettings reads back.
    edit.SetInteger(PlacementSection, "WindowState", static_cast<int32_t>(state));
    edit.SetInteger(PlacementSection, "Left", rect.Left);
    edit.SetInteger(PlacementSection, "Top", rect.Top);
    edit.SetInteger(PlacementSection, "Width", rect.Width);
    edit.SetInteger(PlacementSection, "Height", rect.Height);
}

Status WriteStartupFlags(const std::string& file, const StartupFlags& flags)
{
    // The edit reads the file here. If the file exists but cannot be read, Commit returns an error
    // and writes nothing.
    IniFileEdit edit(file);
    PutStartupFlags(edit, flags);
    return edit.Commit();
}

Status WriteWindowPlacement(const std::string& file, WindowState state, const WindowRect& rect)
{
    IniFileEdit edit(file);
    PutWindowPlacement(edit, state, rect);
    return edit.Commit();
}

ProgramSettings ReadProgramSettings(const IniValues& stored, RotationAction currentAction)
{
    ProgramSettings s;
    // Each default is the struct's own initial value, so a missing key leaves that field as
    // ProgramSettings starts it.
    s.MaxLogLines = ReadIniInteger(stored, SettingsSection, "MaxLogLines", s.MaxLogLines);
    s.EventTimerEnabled = ReadIniBool(stored, SettingsSection, "EventTimerEnabled", s.EventTimerEnabled);
    s.EventTimerInterval = ReadIniInteger(stored, SettingsSection, "EventTimerInterval", s.EventTimerInterval);
    // Out-of-range values are pulled to the nearest bound. For example, a stored tolerance of 0
    // reads as 1 and 900 as 300, and an interval of 5 reads as 10.
    s.ToleranceSeconds = std::clamp(ReadIniInteger(stored, SettingsSection, "EventTimerTolerance", s.ToleranceSeconds),
                                    MinToleranceSeconds, MaxToleranceSeconds);
    s.Interval = std::clamp(ReadIniInteger(stored, SettingsSection, "Interval", s.Interval), MinRotationInterval,
                            MaxRotationInterval);
    // Both a missing key and a value other than 0 or 1 (for example 2) give currentAction.
    const int32_t action = ReadIniInteger(stored, SettingsSection, "Action", static_cast<int32_t>(currentAction));
    s.Action = (action == 0 || action == 1) ? static_cast<RotationAction>(action) : currentAction;
    s.SwitchEnabled = ReadIniBool(stored, SettingsSection, "SwitchEnabled", s.SwitchEnabled);
    s.LogIsOn = ReadIniBool(stored, SettingsSection, "LogIsOn", s.LogIsOn);
    s.SaveLog = ReadIniBool(stored, SettingsSection, "SaveLog", s.SaveLog);
    s.UpdatesNotify = ReadIniBool(stored, SettingsSection, "UpdatesNotify", s.UpdatesNotify);
    s.Skin = ReadIniString(stored, SettingsSection, "Skin", DefaultSkin);
    const int32_t order = ReadIniInteger(stored, SettingsSection, RotationOrderKey, 0);
    // Anything but 1, a missing key included, reads as the list's order.
    s.Order = order == 1 ? RotationOrder::Shuffled : RotationOrder::InListOrder;
    return s;
}

void PutProgramSettings(IniFileEdit& edit, const StartupFlags& flags, const ProgramSettings& s)
{
    // The flags and the settings share the caller's edit, so they reach the file in one write.
    PutStartupFlags(edit, flags);
    edit.SetInteger(SettingsSection, "Interval", s.Interval);
    edit.SetBool(SettingsSection, "SwitchEnabled", s.SwitchEnabled);
    edit.SetInteger(SettingsSection, "Action", static_cast<int32_t>(s.Action));
    edit.SetBool(SettingsSection, "LogIsOn", s.LogIsOn);
    edit.SetBool(SettingsSection, "SaveLog", s.SaveLog);
    edit.SetBool(SettingsSection, "UpdatesNotify", s.UpdatesNotify);
    edit.SetInteger(SettingsSection, "MaxLogLines", s.MaxLogLines);
    edit.SetBool(SettingsSection, "EventTimerEnabled", s.EventTimerEnabled);
    edit.SetInteger(SettingsSection, "EventTimerInterval", s.EventTimerInterval);
    edit.SetInteger(SettingsSection, "EventTimerTolerance", s.ToleranceSeconds);
    edit.SetString(SettingsSection, "Skin", s.Skin);
    edit.SetInteger(SettingsSection, RotationOrderKey, static_cast<int32_t>(s.Order));
}

Status WriteProgramSettings(const std::string& file, const StartupFlags& flags, const ProgramSettings& s)
{
    IniFileEdit edit(file);
    PutProgramSettings(edit, flags, s);
    return edit.Commit();
}

// current is taken by value and returned. Only its indices are read, so stored columns beyond its
// size are ignored and missing ones keep the width given.
std::vector<int32_t> ReadColumnWidths(const IniValues& stored, bool maximized, std::vector<int32_t> current)
{
    for (size_t i = 0; i < current.size(); ++i) {
        current[i] = ReadIniInteger(stored, ColumnSection(maximized), ColumnKey(i), current[i]);
    }
    return current;
}

void PutColumnWidths(IniFileEdit& edit, bool maximized, const std::vector<int32_t>& widths)
{
    for (size_t i = 0; i < widths.size(); ++i) {
        // Writes Column0 to Column(n-1) only; higher-numbered keys already in the file are left as
        // they are.
        edit.SetInteger(ColumnSection(maximized), ColumnKey(i), widths[i]);
    }
}

Status WriteColumnWidths(const std::string& file, bool maximized, const std::vector<int32_t>& widths)
{
    IniFileEdit edit(file);
    PutColumnWidths(edit, maximized, widths);
    return edit.Commit();
}

std::string WindowStateTrace(const std::string& text, WindowState state, const WindowRect& rect)
{
    return text + ": WindowState=" + std::to_string(static_cast<int32_t>(state)) +
           ", Left=" + std::to_string(rect.Left) + ", Top=" + std::to_string(rect.Top) +
           ", Width=" + std::to_string(rect.Width) + ", Height=" + std::to_string(rect.Height);
}

int32_t EventTimerPeriodMs(int32_t toleranceSeconds)
{
    // For example, a 20 s tolerance gives 5000 ms, and 1 to 3 s (250 to 750 ms) are raised to
    // 1000. At the 300 s maximum the period is 75000 ms.
    return std::max<int32_t>(1000, toleranceSeconds * 250);
}

} // namespace kelvane
