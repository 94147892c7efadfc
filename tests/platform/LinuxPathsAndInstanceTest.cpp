#include "platform/linux/LinuxPathsAndInstance.h"

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kelvane::platform {
namespace {

using test::ScopedEnv;

// The requests that reach the instance, once the expected number came or a generous time ran out.
std::vector<InstanceRequest> ReceivedRequests(LinuxPathsAndInstance& instance, size_t expected)
{
    std::vector<InstanceRequest> received;
    instance.ListenForInstanceRequests([&received](InstanceRequest request) { received.push_back(request); });
    QElapsedTimer timer;
    timer.start();
    while (received.size() < expected && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    instance.ListenForInstanceRequests({});
    return received;
}

// A folder only this user may use, as a session's runtime folder is.
std::string PrivateFolder(const test::TempDir& dir)
{
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return dir.path();
}

// Whether some open of the lock file, anyone's, holds it; the file is left as it is.
bool LockIsHeld(const std::string& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Holds a lock file the way a running instance does, through an open of its own, until it goes.
class HeldLockFile
{
public:
    explicit HeldLockFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX | LOCK_NB);
        }
    }
    ~HeldLockFile() { ::close(m_fd); }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

private:
    int m_fd;
};

TEST(LinuxFolders, DataHomeFollowsTheBaseDirectoryRules)
{
    LinuxPathsAndInstance paths;
    {
        ScopedEnv data("XDG_DATA_HOME", "/data/home//");
        EXPECT_EQ(paths.AppDataFolder(), "/data/home");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(paths.AppDataFolder(), "/home/someone/.local/share");
    }
    const std::string exe = paths.ExecutableFolder();
    EXPECT_EQ(exe.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(exe + "kelvane_platform_tests"));
}

TEST(LinuxFolders, RuntimeFolderFallsBackToAPrivateTemporaryFolder)
{
    test::TempDir tmp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    const std::string folder = LinuxPathsAndInstance::RuntimeFolder();
    ASSERT_EQ(folder, tmp.path() + "/kelvane-" + std::to_string(getuid()));
    struct stat info
    {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Someone else may take the shared temporary folder's name first; the start then uses the user's own
// cache folder, or, when that cannot be had either, says why it cannot start. Every later start finds the
// first one, whatever became of that name meanwhile.
TEST(LinuxFolders, AnUnsafeTemporaryFolderIsNeverUsedAndNeverEndsTheStartSilently)
{
    const std::string uid = std::to_string(getuid());
    const struct
    {
        const char* name;
        std::function<void(const std::string&)> plant; // at the shared folder's path
        const char* problem;
    } cases[] = {
        {"a link", [](const std::string& at) { std::filesystem::create_directory_symlink("/", at); }, "it is a link"},
        {"a file", [](const std::string& at) { std::ofstream(at) << "x"; }, "it is not a folder"},
        {"open to all",
         [](const std::string& at) {
             std::filesystem::create_directory(at);
             ::chmod(at.c_str(), 0777);
         },
         "other users may use it"},
    };
    for (const auto& c : cases) {
        test::TempDir tmp;
        test::TempDir home;
        ScopedEnv runtime("XDG_RUNTIME_DIR", "");
        ScopedEnv tmpdir("TMPDIR", tmp.path());
        ScopedEnv cache("XDG_CACHE_HOME", home.path() + "/cache");
        const std::string shared = tmp.path() + "/kelvane-" + uid;
        c.plant(shared);

        EXPECT_EQ(LinuxPathsAndInstance::RuntimeFolder(), home.path() + "/cache/kelvane-" + uid) << c.name;
        LinuxPathsAndInstance first;
        EXPECT_EQ(first.AcquireInstanceLock().Outcome, InstanceLock::State::Taken) << c.name;
        LinuxPathsAndInstance second;
        EXPECT_EQ(second.AcquireInstanceLock().Outcome, InstanceLock::State::HeldElsewhere)
            << c.name << ": a second start finds the first in the same place";

        {
            // Without a cache folder of its own either, the start stops and says why.
            const std::string notAFolder = tmp.path() + "/cache-is-a-file";
            std::ofstream(notAFolder) << "x";
            ScopedEnv noCache("XDG_CACHE_HOME", notAFolder);
            LinuxPathsAndInstance stuck;
            const InstanceLock lock = stuck.AcquireInstanceLock();
            EXPECT_EQ(lock.Outcome, InstanceLock::State::Unavailable) << c.name;
            EXPECT_NE(lock.Problem.find(shared), std::string::npos) << lock.Problem;
            EXPECT_NE(lock.Problem.find(c.problem), std::string::npos) << lock.Problem;
        }

        // Once the temporary name is free again, a later start still finds the first where it runs.
        std::filesystem::remove(shared);
        LinuxPathsAndInstance later;
        EXPECT_EQ(later.AcquireInstanceLock().Outcome, InstanceLock::State::HeldElsewhere) << c.name;
        later.PostInstanceRequest(InstanceRequest::Exit);
        EXPECT_EQ(ReceivedRequests(first, 1), std::vector<InstanceRequest>{InstanceRequest::Exit}) << c.name;
    }
}

// Anyone may put a lock file into a runtime folder that is not the user's alone and hold it, which
// would end every start as though an instance of the user's own ran. Such a folder is passed over for
// the user's private one; when no private one can be had either, the start says why it cannot go on.
TEST(LinuxFolders, ARuntimeFolderOthersMayUseIsPassedOverForAPrivateOne)
{
    const std::string uid = std::to_string(getuid());
    const struct
    {
        const char* name;
        std::function<void(const std::string&, const std::string&)> plant; // at the runtime path, in a test folder
        const char* problem;
    } cases[] = {
        {"open to every user",
         [](const std::string& at, const std::string&) {
             std::filesystem::create_directory(at);
             ::chmod(at.c_str(), 01777);
         },
         "other users may use it"},
        {"open to the group",
         [](const std::string& at, const std::string&) {
             std::filesystem::create_directory(at);
             ::chmod(at.c_str(), 0770);
         },
         "other users may use it"},
        {"a link to a folder open to every user",
         [](const std::string& at, const std::string& in) {
             std::filesystem::create_directory(in + "/shared");
             ::chmod((in + "/shared").c_str(), 01777);
             std::filesystem::create_directory_symlink(in + "/shared", at);
         },
         "it is a link"},
    };
    for (const auto& c : cases) {
        test::TempDir tmp;
        test::TempDir home;
        const std::string runtimeFolder = tmp.path() + "/runtime";
        c.plant(runtimeFolder, tmp.path());
        const HeldLockFile someoneElses(runtimeFolder + "/kelvane.lock");
        ASSERT_TRUE(LockIsHeld(runtimeFolder + "/kelvane.lock")) << c.name;
        ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeFolder);
        ScopedEnv tmpdir("TMPDIR", tmp.path());
        ScopedEnv cache("XDG_CACHE_HOME", home.path() + "/cache");

        EXPECT_EQ(LinuxPathsAndInstance::RuntimeFolder(), tmp.path() + "/kelvane-" + uid) << c.name;
        LinuxPathsAndInstance first;
        EXPECT_EQ(first.AcquireInstanceLock().Outcome, InstanceLock::State::Taken) << c.name;
        LinuxPathsAndInstance second;
        EXPECT_EQ(second.AcquireInstanceLock().Outcome, InstanceLock::State::HeldElsewhere) << c.name;
        EXPECT_FALSE(std::filesystem::exists(runtimeFolder + "/kelvane.sock")) << c.name << ": nothing put there";

        // Without a private folder anywhere, the start names the folders and why each was refused.
        test::TempDir taken;
        const std::string takenName = taken.path() + "/kelvane-" + uid;
        std::ofstream(takenName) << "x";
        ScopedEnv noTemporary("TMPDIR", taken.path());
        ScopedEnv noCache("XDG_CACHE_HOME", takenName);
        LinuxPathsAndInstance stuck;
        const InstanceLock lock = stuck.AcquireInstanceLock();
        EXPECT_EQ(lock.Outcome, InstanceLock::State::Unavailable) << c.name;
        for (const std::string& said :
             {runtimeFolder, std::string("XDG_RUNTIME_DIR"), std::string(c.problem), takenName}) {
            EXPECT_NE(lock.Problem.find(said), std::string::npos) << c.name << ": " << said << " in " << lock.Problem;
        }
    }
}

// A missing runtime folder is made for the user alone, as the base directory rules ask, and used.
TEST(LinuxFolders, AMissingRuntimeFolderIsMadeForTheUserAlone)
{
    test::TempDir tmp;
    const std::string runtimeFolder = PrivateFolder(tmp) + "/runtime";
    ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeFolder + "/");
    EXPECT_EQ(LinuxPathsAndInstance::RuntimeFolder(), runtimeFolder);
    struct stat info
    {};
    ASSERT_EQ(::stat(runtimeFolder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

constexpr uid_t kNobody = 65534;

// A process of the user nobody that holds the lock file, as another user's instance would, until it goes.
class OtherUsersLockHolder
{
public:
    explicit OtherUsersLockHolder(const std::string& lockFile)
    {
        const char* argv[] = {"/usr/bin/setpriv",
                              "--reuid=65534",
                              "--regid=65534",
                              "--clear-groups",
                              "/bin/sh",
                              "-c",
                              "exec 9<>\"$1\" && flock 9 && exec sleep 600",
                              "holder",
                              lockFile.c_str(),
                              nullptr};
        if (::posix_spawn(&m_pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = -1;
        }
    }
    ~OtherUsersLockHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    OtherUsersLockHolder(const OtherUsersLockHolder&) = delete;
    OtherUsersLockHolder& operator=(const OtherUsersLockHolder&) = delete;

private:
    pid_t m_pid = -1;
};

// A runtime folder of another user's, private to them, with their instance holding the lock in it.
TEST(LinuxFolders, AnotherUsersRuntimeFolderIsPassedOver)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to give the runtime folder to another user and run its holder as that user";
    }
    if (::access("/usr/bin/setpriv", X_OK) != 0 || ::access("/usr/bin/flock", X_OK) != 0) {
        GTEST_SKIP() << "needs setpriv and flock (util-linux) to hold the lock as another user";
    }
    test::TempDir tmp;
    test::TempDir home;
    const std::string runtimeFolder = tmp.path() + "/runtime";
    std::filesystem::create_directory(runtimeFolder);
    ASSERT_EQ(::chown(runtimeFolder.c_str(), kNobody, kNobody), 0);
    ::chmod(runtimeFolder.c_str(), 0700);
    const std::string lockFile = runtimeFolder + "/kelvane.lock";
    const OtherUsersLockHolder nobodys(lockFile);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!LockIsHeld(lockFile) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!LockIsHeld(lockFile)) {
        GTEST_SKIP() << "the user nobody cannot hold a lock file in " << runtimeFolder
                     << " (is the temporary folder closed to other users?)";
    }
    ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeFolder);
    ScopedEnv tmpdir("TMPDIR", tmp.path());
    ScopedEnv cache("XDG_CACHE_HOME", home.path());

    LinuxPathsAndInstance first;
    EXPECT_EQ(first.AcquireInstanceLock().Outcome, InstanceLock::State::Taken);
    EXPECT_EQ(LinuxPathsAndInstance::RuntimeFolder(), tmp.path() + "/kelvane-" + std::to_string(getuid()));

    test::TempDir taken;
    const std::string takenName = taken.path() + "/kelvane-" + std::to_string(getuid());
    std::ofstream(takenName) << "x";
    ScopedEnv noTemporary("TMPDIR", taken.path());
    ScopedEnv noCache("XDG_CACHE_HOME", takenName);
    LinuxPathsAndInstance stuck;
    const InstanceLock lock = stuck.AcquireInstanceLock();
    EXPECT_EQ(lock.Outcome, InstanceLock::State::Unavailable);
    EXPECT_NE(lock.Problem.find(runtimeFolder + " (XDG_RUNTIME_DIR), but it belongs to another user"),
              std::string::npos)
        << lock.Problem;
}

TEST(LinuxInstance, OneLockHolderAndRequestsReachItInOrder)
{
    test::TempDir runtimeDir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", PrivateFolder(runtimeDir));

    LinuxPathsAndInstance first;
    ASSERT_EQ(first.AcquireInstanceLock().Outcome, InstanceLock::State::Taken);
    LinuxPathsAndInstance second;
    EXPECT_EQ(second.AcquireInstanceLock().Outcome, InstanceLock::State::HeldElsewhere) << "the lock is held";

    // Sent before the first instance listens: they wait in the socket's queue.
    second.PostInstanceRequest(InstanceRequest::Show);
    second.PostInstanceRequest(InstanceRequest::Exit);

    EXPECT_EQ(ReceivedRequests(first, 2), (std::vector<InstanceRequest>{InstanceRequest::Show, InstanceRequest::Exit}));
}

TEST(LinuxInstance, TheLockIsFreeAgainWhenItsHolderEnds)
{
    test::TempDir runtimeDir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", PrivateFolder(runtimeDir));
    {
        LinuxPathsAndInstance first;
        ASSERT_EQ(first.AcquireInstanceLock().Outcome, InstanceLock::State::Taken);
    }
    EXPECT_FALSE(std::filesystem::exists(runtimeDir.file("kelvane.sock"))) << "its socket is removed";
    LinuxPathsAndInstance next;
    EXPECT_EQ(next.AcquireInstanceLock().Outcome, InstanceLock::State::Taken);
}

} // namespace
} // namespace kelvane::platform
