/*
 * Stands in for the operating system behind the platform functions, with one shared state object
 * that a test sets up beforehand and inspects afterwards. A create call resolves a name through
 * the links and views and stores the result in a new entry, whose position gives the handle that
 * write, cut, sync, identify and close take. Bytes live apart from those entries, in a map keyed
 * by holder, so two names with one holder overwrite each other as they would on a real disk. That
 * state outlives a test, so reset() has to come before the next one's setup.
 */
#include "fake_platform.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform.h"

namespace lms_test {

FakePlatform& fake() {
    static FakePlatform state;
    return state;
}

// Assigns over the one static object, so references from fake() stay valid, while handles from
// before the reset no longer name their files.
void reset() { fake() = FakePlatform{}; }

}  // namespace lms_test

namespace lms::platform {

using lms_test::fake;

namespace {
// Whose bytes a name holds: its target's, or the file its view shows.
std::string holder_of(const std::string& name) {
    // A link is followed one step only, and a view of the name itself takes precedence over its
    // link.
    const auto link = lms_test::fake().links.find(name);
    const std::string target = link == lms_test::fake().links.end() ? name : link->second;
    const auto view = lms_test::fake().views.find(name);
    return view == lms_test::fake().views.end() ? target : view->second;
}
}  // namespace

// Files are numbered from 1 in the order they were created.
File create(const char* name, int& code) {
    fake().calls.push_back(std::string("create ") + name);
    // The call is already logged here, but a failed create adds no entry, so 0 is never a valid
    // handle: at(0 - 1) would throw.
    if (fake().fail_create != 0) {
        code = fake().fail_create;
        return 0;
    }
    const auto link = fake().links.find(name);
    const std::string target = link == fake().links.end() ? name : link->second;
    fake().files.push_back({name, target, holder_of(name), {}, 0, false});
    return fake().files.size();
}

// Each write goes where the last one ended, over what the file holds.
bool write(File file, const char* data, std::size_t size, int& code) {
    lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("write " + opened.name);
    // Recorded before the failure check, so a test also sees the bytes of a write that failed.
    opened.writes.emplace_back(data, size);
    if (fake().fail_write != 0) {
        code = fake().fail_write;
        return false;
    }
    std::string& content = fake().contents[opened.holder];
    // Replaces only the bytes that exist and extends past them: 1,040 bytes written at 0 over
    // 2,080 leave the last 1,040 old ones in place until cut() drops them.
    content.replace(opened.at, std::min(size, content.size() - opened.at), data, size);
    opened.at += size;
    return true;
}

bool cut(File file, std::uint64_t size, int& code) {
    const lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("cut " + opened.name);
    const auto failure = fake().fail_cut.find(opened.name);
    if (failure != fake().fail_cut.end()) {
        code = failure->second;
        return false;
    }
    fake().contents[opened.holder].resize(size);
    return true;
}

bool sync(File file, int& code) {
    const lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("sync " + opened.name);
    if (fake().fail_sync != 0) {
        code = fake().fail_sync;
        return false;
    }
    // Runs only after a successful sync, so the extra bytes land behind the finished records,
    // where read_back() finds them.
    const auto more = fake().appended.find(opened.name);
    if (more != fake().appended.end()) {
        fake().contents[opened.holder] += more->second;
    }
    return true;
}

bool read_back(const char* name, const char* data, std::size_t size, Held& held, int& code) {
    fake().calls.push_back(std::string("read_back ") + name);
    if (fake().fail_read_back != 0) {
        code = fake().fail_read_back;
        return false;
    }
    const auto& unreadable = fake().unreadable;
    if (std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end()) {
        held = Held::unreadable;
    } else {
        // The whole content must match, so appended bytes give Held::other even when the records
        // before them are intact.
        held =
            fake().contents[holder_of(name)] == std::string(data, size) ? Held::same : Held::other;
    }
    return true;
}

void hold_stops() { fake().calls.emplace_back("hold stops"); }
void release_stops() { fake().calls.emplace_back("release stops"); }

// A file's identity is its target's name: two names of one target are one
// file, of the kind given for the target (regular by default). Its size is
// what its holder holds.
bool identify(File file, Identity& identity, int& code) {
    const lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("identify " + opened.name);
    if (fake().fail_identify != 0) {
        code = fake().fail_identify;
        return false;
    }
    const auto kind = fake().kinds.find(opened.target);
    identity.kind = kind == fake().kinds.end() ? Kind::regular : kind->second;
    identity.volume = 1;
    identity.index = std::hash<std::string>{}(opened.target);
    identity.size = fake().contents[opened.holder].size();
    return true;
}

bool same_file(const Identity& a, const Identity& b) {
    // Kind::other never matches, not even itself, so two names of one such device are not taken
    // for one file.
    return a.kind != Kind::other && a.kind == b.kind && a.index == b.index;
}

bool close(File file, int& code) {
    fake().calls.push_back("close " + fake().files.at(file - 1).name);
    // Marked closed even when the close then reports failure.
    fake().files.at(file - 1).closed = true;
    if (fake().fail_close != 0) {
        code = fake().fail_close;
        return false;
    }
    return true;
}

void prepare_output() {}
void prepare_run() {}

bool print(Stream to, const char* text, int&) {
    if (to == Stream::standard_error) {
        fake().errors += text;
    }
    return true;
}

// "reason N" for error code N.
const char* reason(int code) {
    static std::string text;
    // The text is static, so a returned pointer holds only until the next call.
    text = "reason " + std::to_string(code);
    return text.c_str();
}

const char* manual() { return "the manual"; }

const char* invocation() { return "lms"; }

const char* native_help() { return nullptr; }

double sine(double radians) { return std::sin(radians); }

double cosine(double radians) { return std::cos(radians); }

}  // namespace lms::platform
