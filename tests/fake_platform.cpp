/*
 * Stands in for the system with one shared in-memory state, so that the trace writer can run
 * without a disk. Each file call first logs itself, then checks its failure code, so a failed call
 * still appears in the log. A handle leads to an opened file's record, whose target decides its
 * identity and whose holder decides where its bytes go. Bytes outlive a close, and everything
 * stays until the state is reset.
 */
#include "fake_platform.h"

#include <cmath>
#include <functional>

#include "platform.h"

namespace lms_test {

FakePlatform& fake() {
    static FakePlatform state;
    return state;
}

void reset() { fake() = FakePlatform{}; }

}  // namespace lms_test

namespace lms::platform {

using lms_test::fake;

// Files are numbered from 1 in the order they were created.
File create(const char* name, int& error) {
    fake().calls.push_back(std::string("create ") + name);
    if (fake().fail_create != 0) {
        error = fake().fail_create;
        return 0;
    }
    // Links and views are each looked up once, not followed in chains. If Y_OUT links to DESIRED,
    // both get one identity and same_file() matches them. If Y_OUT is a view of DESIRED, the
    // identities differ but the bytes are shared, so after DESIRED is written, identify() finds
    // Y_OUT no longer empty.
    const auto link = fake().links.find(name);
    const std::string target = link == fake().links.end() ? name : link->second;
    const auto view = fake().views.find(name);
    const std::string holder = view == fake().views.end() ? target : view->second;
    fake().files.push_back({name, target, holder, {}, false});
    // The size after the push is the position plus one, which keeps 0 free to mean no file.
    return fake().files.size();
}

bool truncate(File file, int& error) {
    const lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("truncate " + opened.name);
    if (fake().fail_truncate != 0) {
        error = fake().fail_truncate;
        return false;
    }
    fake().contents[opened.holder].clear();
    return true;
}

bool write(File file, const char* data, std::size_t size, int& error) {
    fake().calls.push_back("write " + fake().files.at(file - 1).name);
    // The attempt is kept even when the write then fails, while the contents change only on
    // success.
    fake().files.at(file - 1).writes.emplace_back(data, size);
    if (fake().fail_write != 0) {
        error = fake().fail_write;
        return false;
    }
    fake().contents[fake().files.at(file - 1).holder].append(data, size);
    return true;
}

bool sync(File file, int& error) {
    fake().calls.push_back("sync " + fake().files.at(file - 1).name);
    if (fake().fail_sync != 0) {
        error = fake().fail_sync;
        return false;
    }
    return true;
}

// A file's identity is its target's name: two names of one target are one
// file, of the kind given for the target (regular by default). It is empty
// when its holder holds nothing.
bool identify(File file, Identity& identity, int& error) {
    const lms_test::FakeFile& opened = fake().files.at(file - 1);
    fake().calls.push_back("identify " + opened.name);
    if (fake().fail_identify != 0) {
        error = fake().fail_identify;
        return false;
    }
    const auto kind = fake().kinds.find(opened.target);
    identity.kind = kind == fake().kinds.end() ? Kind::regular : kind->second;
    identity.volume = 1;
    identity.index = std::hash<std::string>{}(opened.target);
    identity.empty = fake().contents[opened.holder].empty();
    return true;
}

bool same_file(const Identity& a, const Identity& b) {
    // The volume is left out because identify() gives every file the same one.
    return a.kind != Kind::other && a.kind == b.kind && a.index == b.index;
}

bool close(File file, int& error) {
    fake().calls.push_back("close " + fake().files.at(file - 1).name);
    // Marked closed even when the call goes on to report a failure.
    fake().files.at(file - 1).closed = true;
    if (fake().fail_close != 0) {
        error = fake().fail_close;
        return false;
    }
    return true;
}

void prepare_output() {}
void prepare_run() {}

bool print(Stream to, const char* text, int&) {
    if (to == Stream::error) {
        fake().errors += text;
    }
    return true;
}

// "reason N" for error code N.
const char* reason(int error) {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string text;
    text = "reason " + std::to_string(error);
    return text.c_str();
}

const char* manual() { return "the manual"; }

const char* command() { return "lms"; }

const char* native_help() { return nullptr; }

double sine(double radians) { return std::sin(radians); }

double cosine(double radians) { return std::cos(radians); }

}  // namespace lms::platform
