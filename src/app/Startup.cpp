/*
 * Settles what a start of Kelvane does before any window exists. InformationRequest turns a
 * version or help argument into the text to print and touches no lock or folder, and
 * IsCloseRequest reads the same first argument for the close switch. RunInstanceSteps forms and
 * creates the per-user data folder, then takes the instance lock and chooses one of three endings:
 * fatal, handed to the instance already running, or run. LanguageFilePath and FormDataFolder only
 * build paths from the folders they are given.
 */
#include "app/Startup.h"

#include "common/AppIdentity.h"
#include "common/FileIO.h"
#include "common/TextCase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelvane {

namespace {

// A Windows user asks with "/?" first, a Unix user with "--help" or "-h"; either works on both systems,
// in any letter case, as Windows reads its switches.
bool IsHelpRequest(const std::string& argument)
{
    // Compared ignoring ASCII case, so "--HELP" and "/Help" count too.
    constexpr const char* forms[] = {"--help", "-h", "-?", "/?", "/help"};
    return std::any_of(std::begin(forms), std::end(forms),
                       [&](const char* form) { return EqualsIgnoringAsciiCase(argument, form); });
}

} // namespace

std::optional<std::string> InformationRequest(const std::vector<std::string>& arguments)
{
    // No argument at all is an ordinary start.
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string version = std::string(ApplicationTitle) + " " + ProgramVersion + "\n";
    // Unlike the help forms this is an exact match, so "--VERSION" is neither and yields nothing,
    // an ordinary start.
    if (arguments.front() == "--version") {
        return version;
    }
    if (IsHelpRequest(arguments.front())) {
        return "Usage: kelvane [--help | --version | " + std::string(CloseArgument) + "]\n" + version +
               "Manages the screensavers of the logged-on user: the list, the active one, rotation and scheduled "
               "events.\n\n"
               "  " +
               CloseArgument +
               "     ends the running Kelvane, which saves everything first\n"
               "  --help     shows this text (so do -h, -?, /? and /help)\n"
               "  --version  shows the version\n\n"
               "Without an argument Kelvane starts, or brings the window of the one that runs back.\n";
    }
    return std::nullopt;
}

std::string LanguageFilePath(const std::string& executableFolder)
{
    // executableFolder ends with its separator, so plain concatenation gives a path: "/usr/bin/"
    // yields "/usr/bin/../share/kelvane/" plus the name.
    const std::string beside = executableFolder + LanguageFileName;
    const std::string installed = executableFolder + "../share/kelvane/" + LanguageFileName;
    // The installed copy wins only when the one beside is missing and it exists; in every other
    // case the path beside the executable is returned.
    return !FileExists(beside) && FileExists(installed) ? installed : beside;
}

bool IsCloseRequest(const std::vector<std::string>& arguments)
{
    // Case-sensitive and only the first argument; anything after it is ignored.
    return !arguments.empty() && arguments.front() == CloseArgument;
}

std::string FormDataFolder(const std::string& appDataFolder)
{
    // The separator is narrowed to char so it can be appended to the UTF-8 text.
    constexpr char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    return appDataFolder + separator + DataFolderVendor + separator + DataFolderProduct + separator;
}

namespace {

// Every missing level is created, not just the last one: otherwise a user without the vendor folder
// could never save anything.
std::optional<std::string> CreateDataFolder(const std::string& folder)
{
    // The error-code overloads report failures in ec instead of throwing.
    std::error_code ec;
    const auto path = PathFromUtf8(folder);
    if (std::filesystem::is_directory(path, ec)) {
        return std::nullopt;
    }
    std::filesystem::create_directories(path, ec);
    // The folder itself is checked rather than ec, so a file standing at the path is caught even
    // when ec is empty.
    if (!std::filesystem::is_directory(path)) {
        const std::string reason = ec ? ec.message() : std::string("a file stands in its place");
        return "Unable to create the data folder " + folder + ": " + reason +
               ".\r\nKelvane will run, but it cannot save its settings, lists or events.";
    }
    return std::nullopt;
}

} // namespace

StartupOutcome RunInstanceSteps(const std::vector<std::string>& arguments, platform::PathsAndInstance& platform)
{
    StartupOutcome outcome;
    // The folder is formed and created before the lock, so a second instance or a close request
    // also creates it. A failure is recorded, not fatal.
    outcome.DataFolder = FormDataFolder(platform.AppDataFolder());
    outcome.DataFolderError = CreateDataFolder(outcome.DataFolder);

    const bool closeRequest = IsCloseRequest(arguments);
    const platform::InstanceLock lock = platform.AcquireInstanceLock();
    if (lock.Outcome == platform::InstanceLock::State::Unavailable) {
        // Running without the lock could start a second instance that overwrites the first one's files.
        outcome.FatalProblem = lock.Problem;
        return outcome;
    }
    if (lock.Outcome == platform::InstanceLock::State::HeldElsewhere) {
        // A second instance forwards Exit for the close switch and Show otherwise, then returns
        // with RunProgram still false.
        platform.PostInstanceRequest(closeRequest ? platform::InstanceRequest::Exit : platform::InstanceRequest::Show);
        return outcome;
    }
    // The lock holder runs unless it was asked to close, since then no other instance is running
    // to end.
    outcome.RunProgram = !closeRequest;
    return outcome;
}

} // namespace kelvane
