# The examples of a manual as plain text (a man page rendered by mandoc, or
# an artifact's README.txt or LMS.TXT), for the release check to run: in
# its EXAMPLES section, each line that begins, after its indent, with the
# prompt and a space is a command; the lines under it, indented as deep,
# up to the next command or a line indented less, are what it prints,
# blank lines among them (a blank line under a command, then one of its
# lines, is a blank line it prints). Writes OUT/cmd.N (the command) and
# OUT/expected.N (its output) for N = 1, 2, ..., and prints N.
# With anywhere=1 (a README), the examples are wherever they stand.
#   awk -v prompt='$' -v out=DIR [-v anywhere=1] -f examples.awk MANUAL
# width(TEXT): the columns TEXT takes, a tab going to the next multiple of 8.
function width(text,    i, w) {
    w = 0
    for (i = 1; i <= length(text); i++) {
        w = substr(text, i, 1) == "\t" ? (int(w / 8) + 1) * 8 : w + 1
    }
    return w
}
{ sub(/\r$/, "") }
anywhere { in_examples = 1 }
/^[A-Z]/ && !anywhere { in_examples = ($0 == "EXAMPLES"); command = 0; next }
!in_examples { next }
/^[ \t]*$/ { if (command) blanks++; next }
{
    match($0, /^[ \t]*/)
    indent = width(substr($0, 1, RLENGTH))
    line = substr($0, RLENGTH + 1)
    if (substr(line, 1, length(prompt) + 1) == prompt " ") {
        n++
        command = 1
        blanks = 0
        deep = indent
        printf "%s\n", substr(line, length(prompt) + 2) > (out "/cmd." n)
        printf "" > (out "/expected." n)
        close(out "/cmd." n)
    } else if (command && indent >= deep) {
        for (; blanks > 0; blanks--) printf "\n" >> (out "/expected." n)
        printf "%s\n", line >> (out "/expected." n)
    } else {
        command = 0
    }
}
END { print n + 0 }
