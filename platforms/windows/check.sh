# The release check's part for Windows (sourced by tests/release/check.sh,
# with its helpers): the artifacts this platform adds to a release, and
# check_windows, which checks them as their users receive them.
artifacts+=("lms-$version-windows-x86_64.zip")

check_windows() {
echo "== the Windows zip, unzipped and run under Wine"
zip="$release_dir/lms-$version-windows-x86_64.zip"
same_list "$zip" "lms.exe
README.txt
lms.gp
LICENSE.txt
MINGW-W64.txt" "$(unzip -Z1 "$zip")"
in_guide "${zip##*/}" $(unzip -Z1 "$zip")
fixed_zip "$zip"
unzip -q "$zip" -d "$scratch/windows"
# The notices of what lms.exe embeds: lms's licence and the MinGW-w64 runtime's.
tr -d '\r' < "$scratch/windows/LICENSE.txt" | cmp -s - "$source_dir/LICENSE" || fail "the Windows zip's LICENSE.txt is not lms's licence"
whole_notices "the Windows zip's MINGW-W64.txt" "$scratch/windows/MINGW-W64.txt" \
  /usr/share/doc/mingw-w64-x86-64-dev/copyright
for text in README.txt lms.gp LICENSE.txt MINGW-W64.txt; do
  crlf_text "$scratch/windows/$text"
done
own_manual "the Windows zip's README.txt" "$scratch/windows/README.txt" lms.exe
export WINEPREFIX=${WINEPREFIX:-$scratch/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
run_in_empty "lms.exe from the Windows zip" wine "$scratch/windows/lms.exe"
help=$(wine "$scratch/windows/lms.exe" --help 2>/dev/null)
manual=$(help_manual "$help")
[ -n "$manual" ] && [ -f "$scratch/windows/$manual" ] || fail "lms.exe --help names $manual, which the Windows zip lacks: $help"
# Its manual speaks Windows: a Command Prompt's commands and Windows's reasons.
text=$(tr -d '\r' < "$scratch/windows/README.txt")
for words in "Command Prompt" "lms.exe" "if errorlevel 1" "Permission denied"; do
  has_text "$text" "$words" || fail "the Windows README.txt does not say $words"
done
for words in "&&" "Is a directory"; do
  if has_text "$text" "$words"; then fail "the Windows README.txt says $words, which Windows does not"; fi
done
grep -q '^#   gnuplot C:\\lms\\lms.gp' "$scratch/windows/lms.gp" || fail "the Windows lms.gp does not name its own command"
own_version "lms.exe" wine "$scratch/windows/lms.exe"
objdump -t "$scratch/windows/lms.exe" | grep -q "^no symbols$" || fail "lms.exe carries its symbols: it is not stripped"
echo "   lms.exe is stripped"

# README.txt's examples, in a Command Prompt (Wine's cmd) from C:\, with
# the zip unzipped into C:\lms as it says; each line's output in a file of
# its own. (cmd opens no redirection for an if whose test fails: its output
# file stays empty, so each is made first, and the batch file's last line
# says that it ran to the end.)
mkdir -p "$WINEPREFIX/drive_c"
cp -r "$scratch/windows" "$WINEPREFIX/drive_c/lms"
n=$(examples "the Windows README.txt" "$scratch/windows/README.txt" '>' "$scratch/windows-examples")
z() { printf 'Z:%s' "${1//\//\\}"; }
{
  printf 'cd /d C:\\\r\n'
  for ((i = 1; i <= n; i++)); do
    : > "$scratch/windows-examples/out.$i"
    printf '%s > "%s" 2>&1\r\n' "$(cat "$scratch/windows-examples/cmd.$i")" "$(z "$scratch/windows-examples/out.$i")"
  done
  printf 'echo ran > "%s"\r\n' "$(z "$scratch/windows-examples/ran")"
} > "$scratch/windows-examples/examples.bat"
wine cmd /c "$(z "$scratch/windows-examples/examples.bat")" > /dev/null 2>&1 && [ -s "$scratch/windows-examples/ran" ] ||
  fail "the Windows README.txt's examples did not run to their end in wine cmd"
same_outputs "the Windows README.txt" "$scratch/windows-examples" "$n"
foreign_words "the Windows README.txt" "$scratch/windows/README.txt" fdatasync /usr/ "man lms" "node " \
  "DOS 3.3" LMS.COM "IF ERRORLEVEL" '$ ' wasi-run
}
