#include "vcl/access/StatusWatch.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace vcl::access;

namespace {

// Serves the watch as the backend's wait does, with other work of the test
// between waits, until done says so or ten seconds pass.
bool Pump(vcl::backend::TWaitSource& watch, const std::function<bool()>& done, const std::function<void()>& between = {})
{
    for (int turn = 0; turn < 200; ++turn) {
        if (done())
            return true;
        std::vector<vcl::backend::TWaitFd> fds;
        int timeoutMs = 50;
        watch.Prepare(fds, timeoutMs);
        std::vector<pollfd> polled;
        for (const auto& fd : fds)
            polled.push_back({fd.Fd, fd.Events, 0});
        poll(polled.data(), polled.size(), timeoutMs);
        for (size_t i = 0; i < fds.size(); ++i)
            fds[i].Revents = polled[i].revents;
        watch.Dispatch(fds);
        if (between)
            between();
    }
    return done();
}

// Starts a session bus of the test's own; its address and process.
void StartPrivateBus(std::string& address, pid_t& pid)
{
    // Whatever the bus starts keeps its settings in memory too, never in the user's.
    FILE* daemon = popen("GSETTINGS_BACKEND=memory dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
    ASSERT_TRUE(daemon);
    char line[512] = {};
    if (std::fgets(line, sizeof line, daemon))
        address = std::string(line, std::strcspn(line, "\n"));
    if (std::fgets(line, sizeof line, daemon))
        pid = std::atoi(line);
    pclose(daemon);
    ASSERT_FALSE(address.empty());
}

// A private session bus, and the desktop's accessibility launcher on it once
// a test starts it, with settings kept in memory.
class StatusWatchBus : public testing::Test {
protected:
    static void SetUpTestSuite() { StartPrivateBus(address, daemonPid); }
    static void TearDownTestSuite()
    {
        if (launcherPid > 0) {
            kill(launcherPid, SIGTERM);
            waitpid(launcherPid, nullptr, 0);
        }
        if (daemonPid > 0)
            kill(daemonPid, SIGTERM);
    }

    static void StartLauncher()
    {
        if (launcherPid > 0)
            return;
        launcherPid = fork();
        if (launcherPid == 0) {
            setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
            setenv("GSETTINGS_BACKEND", "memory", 1);
            unsetenv("DISPLAY");
            execl("/usr/libexec/at-spi-bus-launcher", "at-spi-bus-launcher", "--launch-immediately", nullptr);
            _exit(127);
        }
        // Asked of the bus, not of the launcher: a call to the launcher's name
        // before it owns it would have the bus start one of its own.
        ASSERT_EQ(Bus("--print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                      "org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus",
                      10, "boolean true"),
            0);
    }

    // The desktop's switch, as its accessibility setting turns it.
    static void Switch(const char* property, bool on)
    {
        const std::string arguments = std::string("--print-reply --dest=org.a11y.Bus /org/a11y/bus ")
            + "org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:" + property
            + " variant:boolean:" + (on ? "true" : "false");
        ASSERT_EQ(Bus(arguments, 1), 0);
    }

    // Runs dbus-send with arguments until it succeeds (and says answer, when given), tries seconds at most.
    static int Bus(const std::string& arguments, int tries, const std::string& answer = {})
    {
        const std::string command = "DBUS_SESSION_BUS_ADDRESS='" + address + "' dbus-send --session " + arguments
            + " 2>/dev/null" + (answer.empty() ? " >/dev/null" : " | grep -q '" + answer + "'");
        int status = -1;
        for (int i = 0; i < tries * 10 && status != 0; ++i) {
            status = std::system(command.c_str());
            if (status != 0)
                usleep(100000);
        }
        return status;
    }

    static std::string address;
    static pid_t daemonPid;
    static pid_t launcherPid;
};

std::string StatusWatchBus::address;
pid_t StatusWatchBus::daemonPid = 0;
pid_t StatusWatchBus::launcherPid = 0;

// Made before the launcher runs, the watch stays off and still follows the
// switch once the launcher comes. Each turn is told once; a change that
// leaves the other property on tells nothing, which the next turn shows,
// the bus keeping the order of the signals.
TEST_F(StatusWatchBus, FollowsTheSwitchFromBeforeTheLauncherCame)
{
    std::vector<bool> told;
    TStatusWatch watch(address, [&](bool on) { told.push_back(on); });
    ASSERT_TRUE(watch.Connected());
    StartLauncher();
    Switch("IsEnabled", true);
    EXPECT_TRUE(Pump(watch, [&] { return watch.On(); }));
    Switch("IsEnabled", false);
    EXPECT_TRUE(Pump(watch, [&] { return !watch.On(); }));
    Switch("ScreenReaderEnabled", true);
    Switch("IsEnabled", true);
    Switch("ScreenReaderEnabled", false);
    Switch("IsEnabled", false);
    EXPECT_TRUE(Pump(watch, [&] { return told.size() == 4; }));
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(watch.Connected());
}

TEST_F(StatusWatchBus, ASwitchOnAtTheStartIsRead)
{
    StartLauncher();
    Switch("ScreenReaderEnabled", true);
    std::vector<bool> told;
    TStatusWatch watch("unix:path=/nonexistent/bus;" + address, [&](bool on) { told.push_back(on); });
    EXPECT_TRUE(Pump(watch, [&] { return watch.On(); }));
    // The launcher turns IsEnabled on with the screen reader.
    Switch("IsEnabled", false);
    Switch("ScreenReaderEnabled", false);
    EXPECT_TRUE(Pump(watch, [&] { return !watch.On(); }));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// A non-blocking listening socket at a path or an abstract name; -1 when it cannot be made.
int ListenAt(const std::string& name, bool abstract)
{
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::strncpy(where.sun_path + (abstract ? 1 : 0), name.c_str(), sizeof where.sun_path - 2);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    unlink(name.c_str());
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (bind(server, reinterpret_cast<sockaddr*>(&where), length) != 0 || listen(server, 1) != 0) {
        close(server);
        return -1;
    }
    return server;
}

// Addresses the watch must not use; none of them may launch anything.
TEST(StatusWatch, UnreachableOrForeignAddressesLeaveItOff)
{
    for (const char* address : {"", "autolaunch:", "tcp:host=127.0.0.1,port=1", "unix:tmpdir=/tmp", "unix:path=",
             "unix:path=/nonexistent/bus", "unix:abstract=mdq-no-such-bus", "nonsense;;unix"}) {
        TStatusWatch watch(address, {});
        EXPECT_FALSE(watch.Connected()) << address;
    }
}

// A bus at a socket of the test, named by a path or abstract, that answers
// as told: a refusal or a broken stream closes the connection, and the switch
// stays off.
TEST(StatusWatch, ABusThatRefusesOrBreaksTheStreamIsLeft)
{
    const std::string ok = "OK 0123456789abcdef\r\n";
    const struct {
        bool Abstract;
        std::string Answer;
    } cases[] = {
        {false, "REJECTED EXTERNAL\r\n"},
        {true, "REJECTED EXTERNAL\r\n"},
        {false, ok + "x" + std::string(15, '\0')},
        {true, ok + std::string("l\2\0\1", 4) + std::string(12, '\xff')},
    };
    for (const auto& c : cases) {
        const std::string name = c.Abstract ? "mdq-fake-bus-" + std::to_string(getpid()) : testing::TempDir() + "mdq-fake-bus";
        const int server = ListenAt(name, c.Abstract);
        ASSERT_GE(server, 0);
        bool on = false;
        TStatusWatch watch((c.Abstract ? "unix:abstract=" : "unix:path=") + name, [&](bool value) { on = value; });
        ASSERT_TRUE(watch.Connected()) << name;
        int client = -1;
        EXPECT_TRUE(Pump(watch, [&] { return !watch.Connected(); }, [&] {
            if (client >= 0)
                return;
            client = accept(server, nullptr, nullptr);
            if (client >= 0) {
                EXPECT_EQ(write(client, c.Answer.data(), c.Answer.size()), static_cast<ssize_t>(c.Answer.size()));
            }
        })) << c.Answer;
        EXPECT_FALSE(on);
        close(client);
        close(server);
        if (!c.Abstract)
            unlink(name.c_str());
    }
}

// The desktop's launcher, played by a stand-in (e2e/a11y_desktop.py) on a session
// bus of the test's own, so that who owns org.a11y.Bus and what it says are
// the test's to choose.
class StatusWatchOwner : public testing::Test {
protected:
    void SetUp() override { StartPrivateBus(address, daemonPid); }
    void TearDown() override
    {
        StopDesktop();
        if (daemonPid > 0)
            kill(daemonPid, SIGTERM);
    }

    // Runs the stand-in with arguments in the test's bus; serve waits until it owns the name.
    void Desktop(const std::string& arguments)
    {
        const std::string command = "env DBUS_SESSION_BUS_ADDRESS='" + address + "' /usr/bin/python3 "
            MDQ_E2E_DIR "/a11y_desktop.py " + arguments;
        if (arguments.compare(0, 5, "serve") != 0) {
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            return;
        }
        desktop = popen(("exec " + command).c_str(), "r");
        ASSERT_TRUE(desktop);
        char line[64] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, desktop)) << command;
        ASSERT_EQ(std::sscanf(line, "ready %d", &desktopPid), 1) << line;
    }
    void StopDesktop()
    {
        if (!desktop)
            return;
        kill(desktopPid, SIGTERM);
        pclose(desktop);
        desktop = nullptr;
    }

    std::string address;
    pid_t daemonPid = 0;
    FILE* desktop = nullptr;
    pid_t desktopPid = 0;
};

// A desktop whose accessibility bus comes after the program, with the switch
// already on, is joined: the new owner's switch is read and its bus's address
// asked; when the owner goes, the switch is off.
TEST_F(StatusWatchOwner, ALauncherThatComesLaterWithTheSwitchOnIsJoined)
{
    std::vector<bool> told;
    std::string busAddress;
    TStatusWatch watch(address, [&](bool on) { told.push_back(on); },
        [&](const std::string& address) { busAddress = address; });
    ASSERT_TRUE(watch.Connected());
    watch.AskBusAddress();
    // The name has no owner yet when the watch asks.
    int turns = 0;
    Pump(watch, [&] { return ++turns > 10; });
    ASSERT_TRUE(watch.Connected());
    Desktop("serve true unix:path=/tmp/a11y-bus-of-the-test");
    EXPECT_TRUE(Pump(watch, [&] { return watch.On() && !busAddress.empty(); }));
    EXPECT_EQ(busAddress, "unix:path=/tmp/a11y-bus-of-the-test");
    EXPECT_FALSE(watch.BusOwner().empty());
    StopDesktop();
    EXPECT_TRUE(Pump(watch, [&] { return !watch.On(); }));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(watch.BusOwner().empty());
}

// Any client may send a signal that claims to be org.a11y.Status's: only the
// one from the name's owner is believed, with no owner and with one.
TEST_F(StatusWatchOwner, TheSwitchIsBelievedOnlyFromTheOwnerOfTheName)
{
    std::vector<bool> told;
    std::string busAddress;
    TStatusWatch watch(address, [&](bool on) { told.push_back(on); },
        [&](const std::string& address) { busAddress = address; });
    Desktop("forge true");
    // The bus routes in order: the forged signal is read before the owner's arrival.
    Desktop("serve false unix:path=/tmp/a11y-bus-of-the-test");
    EXPECT_TRUE(Pump(watch, [&] { return !watch.BusOwner().empty(); }));
    Desktop("forge true");
    // Our own call's answer comes after the forged signal.
    watch.AskBusAddress();
    EXPECT_TRUE(Pump(watch, [&] { return !busAddress.empty(); }));
    EXPECT_FALSE(watch.On());
    EXPECT_TRUE(told.empty());
}

// A peer that streams small valid messages without end: each wake-up reads a
// bounded amount, and the peer is dropped after a bounded number of them.
TEST(BusConnection, APeerThatFloodsIsDropped)
{
    const std::string name = testing::TempDir() + "mdq-flooding-bus";
    const int server = ListenAt(name, false);
    ASSERT_GE(server, 0);
    bool closed = false;
    size_t messages = 0;
    TBusConnection connection("unix:path=" + name, [&](const TDBusMessage&) { ++messages; }, [&] { closed = true; });
    ASSERT_TRUE(connection.Connected());
    pollfd waiting{server, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 5000), 1);
    const int client = accept(server, nullptr, nullptr);
    ASSERT_GE(client, 0);
    std::thread flood([client] {
        const auto sendAll = [client](const std::string& bytes) {
            for (size_t at = 0; at < bytes.size();) {
                const ssize_t sent = send(client, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
                if (sent <= 0)
                    return false;
                at += static_cast<size_t>(sent);
            }
            return true;
        };
        std::string burst;
        for (std::uint32_t serial = 1; burst.size() < 256 * 1024; ++serial)
            burst += MarshalCall({serial, ":1.1", "/flood", "org.example.Flood", "Again", {}});
        if (sendAll("OK 0123456789abcdef0123456789abcdef\r\n"))
            while (sendAll(burst)) {
            }
    });
    // A busy machine may let the reader catch up now and then; it is dropped all the same.
    for (int round = 0; round < 10 && connection.Connected(); ++round)
        Pump(connection, [&] { return !connection.Connected(); });
    EXPECT_FALSE(connection.Connected());
    EXPECT_TRUE(closed);
    EXPECT_GT(messages, 0u);
    // Ends a send the flood may be blocked in, whatever happened.
    shutdown(client, SHUT_RDWR);
    flood.join();
    close(client);
    close(server);
    unlink(name.c_str());
}

// A stream that comes seven bytes at a time, cut anywhere in its messages:
// each message is taken whole, in order, once.
TEST(BusConnection, MessagesCutAnywhereArriveWholeAndInOrder)
{
    const std::string name = testing::TempDir() + "mdq-trickling-bus";
    const int server = ListenAt(name, false);
    ASSERT_GE(server, 0);
    std::vector<std::uint32_t> serials;
    TBusConnection connection("unix:path=" + name, [&](const TDBusMessage& message) { serials.push_back(message.Serial); });
    pollfd waiting{server, POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 5000), 1);
    const int client = accept(server, nullptr, nullptr);
    ASSERT_GE(client, 0);
    std::string stream = "OK 0123456789abcdef0123456789abcdef\r\n";
    for (std::uint32_t serial = 1; serial <= 5; ++serial)
        stream += MarshalCall({serial, ":1.1", "/trickle", "org.example.Trickle", "Bit", {std::string(serial * 7, 'x')}});
    size_t sent = 0;
    EXPECT_TRUE(Pump(connection, [&] { return serials.size() == 5; }, [&] {
        if (sent < stream.size())
            sent += static_cast<size_t>(std::max<ssize_t>(0, write(client, stream.data() + sent, std::min<size_t>(7, stream.size() - sent))));
    }));
    EXPECT_EQ(serials, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(connection.Connected());
    close(client);
    close(server);
    unlink(name.c_str());
}

}
