// lms on Windows: the command line comes as UTF-16 (the wide API, not the
// ANSI code page, which turns what it cannot show into '?') and is handed to
// the program as UTF-8, as on every other system, so that an argument is
// compared and shown the same everywhere.
#include <windows.h>

#include "command.h"

namespace {

// The longest command line Windows passes is 32,767 UTF-16 units; each
// becomes at most three UTF-8 bytes, and each argument one more for its end.
constexpr int longest_line = 32767;
char text[3 * longest_line + longest_line];
const char* arguments[longest_line];

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int count = 0;
    int used = 0;
    for (int i = 1; i < argc && count < longest_line; ++i) {
        // An unpaired surrogate becomes U+FFFD, as the system shows it. The
        // buffer holds the longest line, so a conversion cannot fail; were
        // it to, the argument is still one, shown as U+FFFD.
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text + used,
                                static_cast<int>(sizeof text) - used, nullptr, nullptr);
        if (size <= 0) {
            arguments[count++] = "\xEF\xBF\xBD";
            continue;
        }
        arguments[count++] = text + used;
        used += size;
    }
    return lms::command(count, arguments);
}
