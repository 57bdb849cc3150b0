/*
 * Runs lms in a child process for the tests, and gives them temporary directories and small file
 * helpers. The Started constructor forks; the child sets up its streams, directory, user, signals
 * and limits, in that order, and then becomes the program, while the parent keeps its pid. Output
 * that is not redirected goes to files in a capture folder, which finish() reads once the child
 * has ended. running() and finish() share the wait status and the ended flag, because a child can
 * be reaped only once.
 */
#include "support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lms_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lms-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable copy that ends in a null byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failure without throwing, which would end the
    // program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::path(const std::string& name) const {
    return name.empty() ? path_ : path_ + "/" + name;
}

namespace {

// In the child, before its program starts: says what failed, on the
// standard error it has at that moment, and ends with status 127.
[[noreturn]] void give_up(const char* what) {
    const std::string line = std::string("lms test: ") + what + ": " + std::strerror(errno) + "\n";
    const ssize_t ignored = ::write(2, line.data(), line.size());
    static_cast<void>(ignored);
    // _exit skips the exit handlers and the flushing of stdio buffers that the child inherited
    // from the test runner.
    _exit(127);
}

}  // namespace

void copy_lms(const std::string& path) {
    std::filesystem::copy_file(LMS_EXECUTABLE, path);
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0755));
}

Started::Started(const TempDir& dir, const Launch& launch) {
    const std::string out_path = launch.output.empty() ? capture_.path("stdout") : launch.output;
    const std::string err_path = capture_.path("stderr");
    const std::string executable = launch.executable.empty() ? LMS_EXECUTABLE : launch.executable;
    // The program sees "lms" as its own name even when launch.executable names another file. The
    // pointers borrow the strings of launch, which outlive the exec.
    std::vector<char*> argv{const_cast<char*>("lms")};
    for (const std::string& argument : launch.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // The streams are opened before the change of directory and user: a relative launch.output
        // is resolved in the tests' own directory, and files are created with the tests' own
        // rights.
        const int in = open("/dev/null", O_RDONLY);
        int out = -1;
        if (launch.output_descriptor >= 0) {
            out = dup(launch.output_descriptor);
        } else if (launch.output_reader_gone) {
            int ends[2];
            if (pipe(ends) != 0) {
                give_up("cannot make a pipe");
            }
            // The pipe was made after the fork, so this is its only read end: once it is closed, a
            // write to the pipe fails with EPIPE or raises SIGPIPE.
            close(ends[0]);
            out = ends[1];
        } else {
            out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        const int err = launch.error_descriptor >= 0
                            ? dup(launch.error_descriptor)
                            : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) {
            give_up("cannot open the standard streams");
        }
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            give_up("cannot set the standard streams");
        }
        if (chdir(dir.path().c_str()) != 0) {
            give_up(("cannot enter " + dir.path()).c_str());
        }
        // A descriptor that already was 0, 1 or 2 is now a standard stream and must stay open.
        for (const int descriptor : {in, out, err}) {
            if (descriptor > 2) {
                close(descriptor);
            }
        }
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (launch.unprivileged && geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            give_up("cannot become nobody");
        }
        // Dispositions that the test runner ignores would pass to lms: it
        // must meet these signals as a shell would start it.
        for (const int stop : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM}) {
            signal(stop, SIG_DFL);
        }
        if (launch.file_size_limit != 0) {
            const rlimit limit{static_cast<rlim_t>(launch.file_size_limit),
                               static_cast<rlim_t>(launch.file_size_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                give_up("cannot limit the file size");
            }
        }
        // Closed this late so that the steps above can still report a failure on standard error.
        for (const int descriptor : launch.closed) {
            close(descriptor);
        }
        // execv returns only when it fails. A relative executable path is resolved from dir, which
        // is the current directory by now.
        execv(executable.c_str(), argv.data());
        const int reason = errno;
        if (std::find(launch.closed.begin(), launch.closed.end(), 2) == launch.closed.end()) {
            errno = reason;
            give_up(("cannot run " + executable).c_str());
        }
        _exit(127);
    }
}

Started::~Started() {
    // After finish() this is false, so no signal goes to a pid that the system may have reused.
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &wait_status_, 0);
    }
}

bool Started::running() {
    // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended; that call
    // reaps it, so the status is kept for finish().
    if (!ended_ && waitpid(pid_, &wait_status_, WNOHANG) == pid_) {
        ended_ = true;
    }
    return !ended_;
}

// True does not prove that the process was still running: kill also succeeds on one that has ended
// but is not yet reaped.
bool Started::send(int signal) const { return kill(pid_, signal) == 0; }

bool Started::holds(const std::string& path) const {
    std::error_code code;
    // The links in /proc hold resolved absolute paths, so the wanted path is resolved too; it need
    // not exist.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(path, code);
    const std::filesystem::path descriptors = "/proc/" + std::to_string(pid_) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, code)) {
        // The link's mode is the descriptor's access: write only is l-wx.
        struct stat link {};
        std::error_code unreadable;
        if (lstat(entry.path().c_str(), &link) == 0 && (link.st_mode & S_IRUSR) == 0 &&
            std::filesystem::read_symlink(entry.path(), unreadable) == wanted) {
            return true;
        }
    }
    return false;
}

std::string Started::descriptor(int fd) const {
    std::error_code closed;
    const std::string link = "/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(fd);
    return std::filesystem::read_symlink(link, closed).string();
}

Outcome Started::finish() {
    if (!ended_) {
        waitpid(pid_, &wait_status_, 0);
        ended_ = true;
    }
    const bool captured = read_file(capture_.path("stdout")) != "<missing>";
    // An exit with 3 gives status 3 and signal 0; a death by SIGKILL gives status -1 and signal 9.
    // Without a capture file, out is empty but err is "<missing>".
    return {WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1,
            captured ? read_file(capture_.path("stdout")) : "", read_file(capture_.path("stderr")),
            WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0};
}

Outcome run_lms(const TempDir& dir, const Launch& launch) { return Started(dir, launch).finish(); }

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string expected_trace(const char* name) {
    return read_file(std::string(LMS_EXPECTED_DIR) + "/" + name);
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string record(const std::string& content, int T) {
    // For T = 2 this takes the 26 bytes from offset 52. Content that ends early gives a shorter
    // string, and an offset past its end makes substr throw.
    return content.substr(static_cast<std::size_t>(T) * record_size, record_size);
}

void expect_sizes(const TempDir& dir, const Sizes& sizes) {
    for (const auto& [name, size] : sizes) {
        if (size == missing) {
            EXPECT_FALSE(exists(dir.path(name))) << name << " must not exist";
        } else {
            EXPECT_EQ(read_file(dir.path(name)).size(), static_cast<std::size_t>(size)) << name;
        }
    }
}

bool exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as
    // existing.
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace lms_test
