#include "common/Headless.h"

#include "vcl/access/AppearanceWatch.h"
#include "vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace vcl::access;

namespace {

// A private session bus, and on it once a test starts it the end-to-end
// tests' stand-in settings portal, answering a contrast of 1 and turning it
// over at each SIGUSR1.
class AppearanceWatchTest : public HeadlessTest {
protected:
    static void SetUpTestSuite()
    {
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        ASSERT_TRUE(daemon);
        char line[512] = {};
        if (std::fgets(line, sizeof line, daemon))
            address = std::string(line, std::strcspn(line, "\n"));
        if (std::fgets(line, sizeof line, daemon))
            daemonPid = std::atoi(line);
        pclose(daemon);
        ASSERT_FALSE(address.empty());
    }
    static void TearDownTestSuite()
    {
        if (daemonPid > 0)
            kill(daemonPid, SIGTERM);
    }

    void SetUp() override { setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1); }
    void TearDown() override
    {
        if (portalPid > 0) {
            kill(portalPid, SIGTERM);
            waitpid(portalPid, nullptr, 0);
        }
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    void StartPortal()
    {
        portalPid = fork();
        if (portalPid == 0) {
            execl("/usr/bin/python3", "python3", MDQ_E2E_DIR "/stand_in_portal.py", "1", nullptr);
            _exit(127);
        }
        const std::string owned = "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                                  "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null "
                                  "| grep -q 'boolean true'";
        for (int i = 0; i < 100 && std::system(owned.c_str()) != 0; ++i)
            usleep(100000);
    }

    // Serves the wait sources as the X11 backend's wait does and handles what
    // they posted, until done says so or the turns (at most 50 ms each) run out.
    bool Pump(const std::function<bool()>& done, int turns = 200)
    {
        for (int turn = 0; turn < turns; ++turn) {
            Process();
            if (done())
                return true;
            std::vector<backend::TWaitFd> fds;
            int timeoutMs = 50;
            for (backend::TWaitSource* source : backend::WaitSources())
                source->Prepare(fds, timeoutMs);
            std::vector<pollfd> polled;
            for (const auto& fd : fds)
                polled.push_back({fd.Fd, fd.Events, 0});
            poll(polled.data(), polled.size(), timeoutMs);
            for (size_t i = 0; i < fds.size(); ++i)
                fds[i].Revents = polled[i].revents;
            for (backend::TWaitSource* source : backend::WaitSources())
                source->Dispatch(fds);
        }
        Process();
        return done();
    }

    std::vector<backend::TPortalAppearance> told;
    std::function<void(const backend::TPortalAppearance&)> Record()
    {
        return [this](const backend::TPortalAppearance& appearance) { told.push_back(appearance); };
    }
    bool LastContrast(bool high) const { return !told.empty() && told.back().HighContrast == high; }

    static std::string address;
    static pid_t daemonPid;
    pid_t portalPid = -1;
};

std::string AppearanceWatchTest::address;
pid_t AppearanceWatchTest::daemonPid = -1;

TEST_F(AppearanceWatchTest, ThePortalsContrastIsReadAtStartAndFollowed)
{
    StartPortal();
    TAppearanceWatch watch(Record());
    ASSERT_TRUE(watch.Connected());
    ASSERT_TRUE(Pump([&] { return LastContrast(true); })) << "contrast 1 read at start";
    kill(portalPid, SIGUSR1);
    ASSERT_TRUE(Pump([&] { return LastContrast(false); })) << "the change to 0 followed";
    kill(portalPid, SIGUSR1);
    ASSERT_TRUE(Pump([&] { return LastContrast(true); })) << "and back to 1";
    for (const backend::TPortalAppearance& appearance : told)
        EXPECT_FALSE(appearance.ReducedMotion) << "the stand-in publishes no reduced-motion";
}

// The reads go without auto-start: a bus with no portal answers them with
// errors, which tell nothing, and the connection stays for a later change.
TEST_F(AppearanceWatchTest, WithoutAPortalNothingIsTold)
{
    TAppearanceWatch watch(Record());
    ASSERT_TRUE(watch.Connected());
    // The replies (errors) to the reads come within a few turns.
    Pump([] { return false; }, 20);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(watch.Connected());
}

TEST_F(AppearanceWatchTest, WithoutASessionBusNothingIsConnected)
{
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const size_t sources = backend::WaitSources().size();
    TAppearanceWatch watch(Record());
    EXPECT_FALSE(watch.Connected());
    EXPECT_EQ(backend::WaitSources().size(), sources);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    TAppearanceWatch unreachable(Record());
    EXPECT_FALSE(unreachable.Connected());
    EXPECT_EQ(backend::WaitSources().size(), sources);
}

}
