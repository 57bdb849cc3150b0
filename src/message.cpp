/*
 * Collects each message in a Line on the stack and sends it to standard error. Calls chain on the
 * Line and must end in print(), since nothing else sends a partly filled buffer. Names and fixed
 * texts go in unchanged through add(); only refuse() escapes, and only its argument.
 */
#include "message.h"

#include <cstddef>

#include "platform.h"

namespace lms {

namespace {

// A message line, collected in a fixed buffer and printed on standard error
// when it is full or done.
class Line {
public:
    Line& add(const char* text) {
        while (*text != '\0') {
            put(*text++);
        }
        return *this;
    }

    Line& add_shown(const char* text) {
        for (; *text != '\0'; ++text) {
            // Unsigned, since a plain char may be negative from 0x80 up and would give wrong
            // digits.
            const auto byte = static_cast<unsigned char>(*text);
            if (byte == '\\') {
                put('\\');
                put('\\');
            } else if (byte < 0x20 || byte > 0x7E) {
                put('\\');
                // Byte 0xE9 (233) gives 3, 5 and 1, shown as \351.
                put(static_cast<char>('0' + (byte >> 6)));
                put(static_cast<char>('0' + ((byte >> 3) & 7)));
                put(static_cast<char>('0' + (byte & 7)));
            } else {
                put(*text);
            }
        }
        return *this;
    }

    void print() {
        text_[used_] = '\0';
        int ignored = 0;
        platform::print(platform::Stream::standard_error, text_, ignored);
        used_ = 0;
    }

private:
    void put(char c) {
        // Full at 159 characters, which leaves print() the last byte for its '\0'; print() then
        // empties the buffer and c starts the next part.
        if (used_ == sizeof text_ - 1) {
            print();
        }
        text_[used_++] = c;
    }

    char text_[160];
    std::size_t used_ = 0;
};

// "lms: NAME: TEXT", one line.
void report_text(const char* name, const char* text) {
    Line().add("lms: ").add(name).add(": ").add(text).add("\n").print();
}

}  // namespace

void report(const char* name, int code) { report_text(name, platform::reason(code)); }

void report_same(const char* name, const char* other) {
    Line().add("lms: ").add(name).add(": the same file as ").add(other).add("\n").print();
}

void report_changed(const char* name) {
    report_text(name, "changed during the run by another name or another process");
}

void refuse(const char* what, const char* argument, const char* const* then, int parts) {
    Line line;
    line.add("lms: ").add(what).add(" '").add_shown(argument).add("'\n");
    // With parts 0, then is not read.
    for (int i = 0; i < parts; ++i) {
        line.add(then[i]);
    }
    line.print();
}

}  // namespace lms
