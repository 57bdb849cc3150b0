# The examples of a manual as plain text (a man page rendered by mandoc, or
# an artifact's README.txt or LMS.TXT), for the release check to run: in
# its EXAMPLES section, each line that begins, after its indent, with the
# prompt and a space is a command; the lines right under it, up to the next
# command or a blank line, are what it prints. Writes OUT/cmd.N (the
# command) and OUT/expected.N (its output) for N = 1, 2, ..., and prints N.
# With anywhere=1 (a README), the examples are wherever they stand.
#   awk -v prompt='$' -v out=DIR [-v anywhere=1] -f examples.awk MANUAL
{ sub(/\r$/, "") }
anywhere { in_examples = 1 }
/^[A-Z]/ && !anywhere { in_examples = ($0 == "EXAMPLES"); command = 0; next }
!in_examples { next }
/^[ \t]*$/ { command = 0; next }
{
    line = $0
    sub(/^[ \t]+/, "", line)
    if (substr(line, 1, length(prompt) + 1) == prompt " ") {
        n++
        command = 1
        printf "%s\n", substr(line, length(prompt) + 2) > (out "/cmd." n)
        printf "" > (out "/expected." n)
        close(out "/cmd." n)
    } else if (command) {
        printf "%s\n", line >> (out "/expected." n)
    }
}
END { print n + 0 }
