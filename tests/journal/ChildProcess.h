#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lamha::testing {

// The user and group a test drops to when it is run by root, for whom folders and files
// without write permission are writable all the same: the user "nobody" of Debian.
constexpr uid_t kPlainUser = 65534;
constexpr gid_t kPlainGroup = 65534;

enum class Privileges : std::uint8_t { AsTheTest, PlainUser };

// The exit status of a child that could not become the plain user.
constexpr int kCouldNotDropPrivileges = 125;

// One end of the two pipes between a test and its child: lines of text each way.
class Channel {
public:
    Channel(int reading, int writing) : reading_(reading), writing_(writing) { }

    void send(std::string_view line) const
    {
        const std::string text = std::string(line) + '\n';
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t wrote = ::write(writing_, text.data() + written, text.size() - written);
            if (wrote <= 0) {
                return;
            }
            written += static_cast<std::size_t>(wrote);
        }
    }

    // The next line without its end, or none once the other side has closed its end.
    [[nodiscard]] auto receive() const -> std::optional<std::string>
    {
        std::string line;
        char character = 0;
        while (::read(reading_, &character, 1) == 1) {
            if (character == '\n') {
                return line;
            }
            line += character;
        }
        return std::nullopt;
    }

private:
    int reading_;
    int writing_;
};

// A child process that runs a body of the test's own, as the test's user or as a plain one
// (only root needs to change), and talks with the test over a channel. The body must not use
// the test framework: the child ends with the body's answer as its exit status.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(const Channel&)>& body, Privileges privileges = Privileges::AsTheTest)
    {
        std::array<int, 2> toChild{};
        std::array<int, 2> fromChild{};
        if (::pipe(toChild.data()) != 0 || ::pipe(fromChild.data()) != 0) {
            std::abort();
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            if (privileges == Privileges::PlainUser && ::geteuid() == 0
                && (::setgroups(0, nullptr) != 0 || ::setgid(kPlainGroup) != 0 || ::setuid(kPlainUser) != 0)) {
                ::_exit(kCouldNotDropPrivileges);
            }
            ::_exit(body(Channel(toChild[0], fromChild[1])));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
    }
    ~ChildProcess()
    {
        if (child_ > 0 && !waited_) {
            ::kill(child_, SIGKILL);
            wait();
        }
        ::close(toChild_);
        ::close(fromChild_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&&) = delete;
    auto operator=(const ChildProcess&) -> ChildProcess& = delete;
    auto operator=(ChildProcess&&) -> ChildProcess& = delete;

    [[nodiscard]] auto channel() const -> Channel { return {fromChild_, toChild_}; }

    void kill() const { ::kill(child_, SIGKILL); }

    // The exit status, or none when the child did not end by itself (it was killed).
    auto wait() -> std::optional<int>
    {
        if (!waited_) {
            int status = 0;
            waited_ = true;
            if (::waitpid(child_, &status, 0) == child_ && WIFEXITED(status)) {
                status_ = WEXITSTATUS(status);
            }
        }
        return status_;
    }

private:
    pid_t child_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool waited_ = false;
    std::optional<int> status_;
};

// Hands a folder or file to the user the child runs as: the plain user when root runs the
// test, who else could not write where root made things.
inline void handToChild(const std::string& path)
{
    if (::geteuid() == 0 && ::chown(path.c_str(), kPlainUser, kPlainGroup) != 0) {
        std::abort();
    }
}

} // namespace lamha::testing
