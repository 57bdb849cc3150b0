#include "support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace lms_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lms-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::path(const std::string& name) const {
    return name.empty() ? path_ : path_ + "/" + name;
}

Started::Started(const TempDir& dir, const Launch& launch) {
    const std::string out_path = launch.output.empty() ? capture_.path("stdout") : launch.output;
    const std::string err_path = capture_.path("stderr");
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
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || chdir(dir.path().c_str()) != 0) {
            _exit(127);
        }
        for (const int descriptor : {in, out, err}) {
            if (descriptor > 2) {
                close(descriptor);
            }
        }
        for (const int descriptor : launch.closed) {
            close(descriptor);
        }
        if (launch.unprivileged && geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(127);
        }
        execv(LMS_EXECUTABLE, argv.data());
        _exit(127);
    }
}

Started::~Started() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &wait_status_, 0);
    }
}

bool Started::running() {
    if (!ended_ && waitpid(pid_, &wait_status_, WNOHANG) == pid_) {
        ended_ = true;
    }
    return !ended_;
}

Outcome Started::finish() {
    if (!ended_) {
        waitpid(pid_, &wait_status_, 0);
        ended_ = true;
    }
    const bool captured = read_file(capture_.path("stdout")) != "<missing>";
    return {WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1,
            captured ? read_file(capture_.path("stdout")) : "", read_file(capture_.path("stderr"))};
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

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

}  // namespace lms_test
