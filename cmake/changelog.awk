# Reads CHANGELOG.md: a section a version, newest first, each headed by
# "VERSION (YYYY-MM-DD)" underlined with "=", holding paragraphs and items
# (a line that starts with "* ", and the indented lines that go on from it).
#   awk -v want=date -v version=V -f changelog.awk CHANGELOG.md
#     prints the date of V's section, or nothing when it has none;
#   LMS_CHANGELOG_MAINTAINER="NAME <ADDRESS>" awk -v want=debian -v version=V -v epoch=T -f changelog.awk CHANGELOG.md
#     prints Debian's changelog of the sections from V down, each paragraph
#     and item in Debian's layout (wrapped at 79 columns, Markdown's
#     backquotes left out), as GNU date words the dates: V's entry at the
#     time T (its commit's, in seconds since 1970), each earlier one at the
#     start of its day, so that every entry is later than the one before it,
#     two releases of one day included.
function header(line, next_line) {
    return line ~ /^[0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/ && next_line ~ /^=+$/
}
# The text as lines of at most 79 columns: the first begins with `first`,
# the others with `rest`.
function wrapped(text, first, rest,    words, n, i, line, out) {
    n = split(text, words, " ")
    line = first
    out = ""
    for (i = 1; i <= n; i++) {
        if (line != first && length(line) + 1 + length(words[i]) > 79) {
            out = out line "\n"
            line = rest
        }
        line = line (line == first || line == rest ? "" : " ") words[i]
    }
    return out line "\n"
}
# Ends the paragraph or item being read, into the section's text: a blank
# line before each paragraph, and before the first of a run of items.
function flush_block() {
    if (block != "") {
        gsub(/`/, "", block)
        body = body (body == "" || (is_item && last_item) ? "" : "\n") \
            (is_item ? wrapped(block, "  * ", "    ") : wrapped(block, "  ", "  "))
        last_item = is_item
    }
    block = ""
}
function end_section() {
    flush_block()
    if (section != "" && (reached || section == version)) {
        reached = 1
        if (want == "debian") {
            command = "date -u -R -d '" (section == version && epoch != "" ? "@" epoch : day " 00:00:00 UTC") "'"
            when = ""
            command | getline when
            close(command)
            if (when == "") {
                print "changelog.awk: GNU date cannot read the date " day " of version " section > "/dev/stderr"
                failed = 1
                exit 1
            }
            printf "%slms (%s) unstable; urgency=medium\n\n%s\n -- %s  %s\n", (printed ? "\n" : ""), section, \
                (body == "" ? "  * Version " section ".\n" : body), ENVIRON["LMS_CHANGELOG_MAINTAINER"], when
            printed = 1
        } else if (section == version) {
            print day
        }
    }
    section = ""
    body = ""
    last_item = 0
}
{ lines[NR] = $0 }
END {
    for (i = 1; i <= NR; i++) {
        line = lines[i]
        if (header(line, lines[i + 1])) {
            end_section()
            section = line
            sub(/ .*/, "", section)
            day = line
            sub(/^[^(]*\(/, "", day)
            sub(/\)$/, "", day)
            i++  # the underline
            continue
        }
        if (section == "") continue
        if (line ~ /^\* /) {
            flush_block()
            is_item = 1
            block = substr(line, 3)
        } else if (line ~ /^ +[^ ]/ && block != "") {
            sub(/^ +/, "", line)
            block = block " " line
        } else if (line ~ /^[^ ]/) {
            if (is_item || block == "") {
                flush_block()
                is_item = 0
            }
            block = block (block == "" ? "" : " ") line
        } else {
            flush_block()
        }
    }
    end_section()
}
