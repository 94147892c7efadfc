/*
 * Checks the startup helpers in three groups: reading the command line, finding the language file,
 * and running the instance steps. The instance steps read the single-instance lock and decide
 * whether this process runs, what request it posts to an instance already running, and which data
 * folder it creates. Each instance case sets the lock state and app-data folder on
 * FakeInstancePlatform before calling RunInstanceSteps. It then compares the outcome and the
 * requests posted against the table.
 */
#include "app/Startup.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using platform::InstanceRequest;

// Answers each platform query from its public fields and records every posted request in order, so
// a case can compare the whole sequence afterwards.
class FakeInstancePlatform : public platform::PathsAndInstance
{
public:
    std::string appData;
    // Taken, with no reason, is the default, so a test that sets nothing runs as the only
    // instance.
    platform::InstanceLock lock{platform::InstanceLock::State::Taken, {}};
    std::vector<InstanceRequest> posted;

    std::string AppDataFolder() override { return appData; }
    std::string ExecutableFolder() override { return "/opt/kelvane/"; }
    platform::InstanceLock AcquireInstanceLock() override { return lock; }
    void PostInstanceRequest(InstanceRequest request) override { posted.push_back(request); }
    // Requests are never delivered to this instance; the tests only check what it sends.
    void ListenForInstanceRequests(std::function<void(InstanceRequest)>) override {}
};

TEST(CommandLine, OnlyAnExactFirstArgumentAsksForExit)
{
    // Only "/CLOSE" spelled exactly, and only as the first argument, asks for exit; arguments
    // after it are ignored, while another case, a trailing space or a later position are not a
    // close request.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},         {{"/CLOSE"}, true},   {{"/CLOSE", "ignored"}, true},
        {{"/close"}, false}, {{"/CLOSE "}, false}, {{"x", "/CLOSE"}, false},
    };
    for (const auto& [arguments, close] : cases) {
        EXPECT_EQ(IsCloseRequest(arguments), close) << testing::PrintToString(arguments);
    }
}

// Windows users type "/?" first, Unix users "--help" or "-h": every form answers with the usage, on
// both systems, and only as the first argument.
TEST(CommandLine, EveryUsualFormOfHelpPrintsTheUsage)
{
    const struct
    {
        std::vector<std::string> arguments;
        const char* answerStart; // nullptr: an ordinary start
    } cases[] = {
        {{"--help"}, "Usage: kelvane"},
        {{"-h"}, "Usage: kelvane"},
        {{"-?"}, "Usage: kelvane"},
        {{"/?"}, "Usage: kelvane"},
        {{"/help"}, "Usage: kelvane"},
        {{"/HELP"}, "Usage: kelvane"},
        {{"-H"}, "Usage: kelvane"},
        {{"/?", "/CLOSE"}, "Usage: kelvane"},
        {{"--version"}, "Kelvane 1.01\n"},
        {{}, nullptr},
        {{"/CLOSE", "/?"}, nullptr},
        {{"/h"}, nullptr},
        {{"?"}, nullptr},
        {{"/? "}, nullptr},
        {{"help"}, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> answer = InformationRequest(c.arguments);
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        if (c.answerStart == nullptr) {
            // gtest streams the message only when the expectation fails, that is when an answer
            // exists, so *answer is never read from an empty optional.
            EXPECT_FALSE(answer.has_value()) << *answer;
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        // rfind from position 0 can only match at the start, so this checks the answer begins with
        // answerStart; for "--version" the answer must begin with "Kelvane 1.01\n".
        EXPECT_EQ(answer->rfind(c.answerStart, 0), 0u) << *answer;
    }
    // The usage text must name every accepted form, so a user who finds one learns of all of them.
    const std::string usage = InformationRequest({"/?"}).value_or("");
    for (const char* named : {"/CLOSE", "--help", "--version", "-h", "-?", "/?", "/help"}) {
        EXPECT_NE(usage.find(named), std::string::npos) << named << " is in the usage:\n" << usage;
    }
}

TEST(LanguageFile, BesideTheExecutableElseInTheInstallationsDataFolder)
{
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("bin"));
    std::filesystem::create_directories(dir.file("share/kelvane"));
    const std::string bin = dir.file("bin") + "/";
    // With neither file present, the path beside the executable is still returned, so the error
    // names the usual place.
    EXPECT_EQ(LanguageFilePath(bin), bin + "language.json") << "neither: the error names the usual place";
    dir.write("share/kelvane/language.json", "{}");
    // The installation's data folder is reached from the executable's folder through
    // "../share/kelvane".
    EXPECT_EQ(LanguageFilePath(bin), bin + "../share/kelvane/language.json");
    dir.write("bin/language.json", "{}");
    // Once both files exist, the one beside the executable wins.
    EXPECT_EQ(LanguageFilePath(bin), bin + "language.json");
}

TEST(InstanceSteps, WhoRunsAndWhatIsPosted)
{
    using State = platform::InstanceLock::State;
    const struct
    {
        State lock;
        std::vector<std::string> arguments;
        bool runs;
        std::vector<InstanceRequest> posted;
        bool fatal = false;
    } cases[] = {
        {State::Taken, {}, true, {}},
        {State::Taken, {"/CLOSE"}, false, {}},
        {State::HeldElsewhere, {}, false, {InstanceRequest::Show}},
        {State::HeldElsewhere, {"/CLOSE"}, false, {InstanceRequest::Exit}},
        {State::HeldElsewhere, {"/Close"}, false, {InstanceRequest::Show}},
        // Never an end without a word: no lock at all stops the start with its reason.
        {State::Unavailable, {}, false, {}, true},
        {State::Unavailable, {"/CLOSE"}, false, {}, true},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        FakeInstancePlatform platform;
        platform.appData = dir.path();
        // Only fatal cases carry a reason, "why"; it must come back unchanged as FatalProblem.
        platform.lock = {c.lock, c.fatal ? "why" : ""};
        const StartupOutcome outcome = RunInstanceSteps(c.arguments, platform);
        EXPECT_EQ(outcome.RunProgram, c.runs);
        EXPECT_EQ(outcome.FatalProblem, c.fatal ? std::optional<std::string>("why") : std::nullopt);
        EXPECT_EQ(platform.posted, c.posted);
        const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
        // Whatever the lock state, the data folder is appData, then Quillfen, then Kelvane, joined
        // by the system's separator and ending with one.
        EXPECT_EQ(outcome.DataFolder, dir.path() + sep + "Quillfen" + sep + "Kelvane" + sep);
    }
}

TEST(InstanceSteps, CreatesEveryMissingLevelOfTheDataFolder)
{
    test::TempDir dir;
    FakeInstancePlatform platform;
    // Two levels that do not exist yet under the temporary folder.
    platform.appData = dir.path() + "/deep/er";
    const StartupOutcome outcome = RunInstanceSteps({}, platform);
    EXPECT_FALSE(outcome.DataFolderError.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(outcome.DataFolder));
}

TEST(InstanceSteps, AFolderThatCannotBeMadeIsReportedButTheProgramRuns)
{
    test::TempDir dir;
    // A file named like the vendor folder keeps the data folder from being made. The program must
    // still run, with an error that names the folder.
    dir.write("Quillfen", "a file where the vendor folder belongs");
    FakeInstancePlatform platform;
    platform.appData = dir.path();
    const StartupOutcome outcome = RunInstanceSteps({}, platform);
    EXPECT_TRUE(outcome.RunProgram);
    ASSERT_TRUE(outcome.DataFolderError.has_value());
    EXPECT_NE(outcome.DataFolderError->find(outcome.DataFolder), std::string::npos) << *outcome.DataFolderError;
}

} // namespace
} // namespace kelvane
