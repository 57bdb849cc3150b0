# The release check's part for Windows (sourced by tests/release/check.sh,
# with its helpers): the zip it adds to a release, the words only its
# manual uses, unpack_windows, which unzips it as its users do and names
# its program, manual and notices, and check_windows, which checks what is
# Windows's own.
artifacts+=("lms-$version-windows-x86_64.zip")
words_windows=(lms.exe _commit "Command Prompt" errorlevel Windows "/?" symbolic UTF-8)

unpack_windows() {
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
export WINEPREFIX=${WINEPREFIX:-$scratch/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
program "lms.exe from the Windows zip" wine "$scratch/windows/lms.exe"
manual "the Windows README.txt" README.txt "$scratch/windows/README.txt" '>' windows_examples
notices "the Windows zip's MINGW-W64.txt" "$scratch/windows/MINGW-W64.txt" "$lms_notices_windows"
}

# windows_examples WHAT DIR N: README.txt's examples, in a Command Prompt
# (Wine's cmd) from C:\, with the zip unzipped into C:\lms as it says; each
# line's output in a file of its own. (cmd opens no redirection for an if
# whose test fails: its output file stays empty, so each is made first,
# and the batch file's last line says that it ran to the end.)
windows_examples() {
  local i
  mkdir -p "$WINEPREFIX/drive_c"
  cp -r "$scratch/windows" "$WINEPREFIX/drive_c/lms"
  z() { printf 'Z:%s' "${1//\//\\}"; }
  {
    printf 'cd /d C:\\\r\n'
    for ((i = 1; i <= $3; i++)); do
      : > "$2/out.$i"
      printf '%s > "%s" 2>&1\r\n' "$(cat "$2/cmd.$i")" "$(z "$2/out.$i")"
    done
    printf 'echo ran > "%s"\r\n' "$(z "$2/ran")"
  } > "$2/examples.bat"
  wine cmd /c "$(z "$2/examples.bat")" > /dev/null 2>&1 && [ -s "$2/ran" ] ||
    fail "$1's examples did not run to their end in wine cmd"
}

check_windows() {
# The notices of what lms.exe embeds: lms's licence and the MinGW-w64 runtime's.
tr -d '\r' < "$scratch/windows/LICENSE.txt" | cmp -s - "$source_dir/LICENSE" || fail "the Windows zip's LICENSE.txt is not lms's licence"
begins_with "the Windows zip's MINGW-W64.txt" "$scratch/windows/MINGW-W64.txt" \
  "$lms_notices_windows"
for text in README.txt lms.gp LICENSE.txt MINGW-W64.txt; do
  crlf_text "$scratch/windows/$text"
done
own_manual "the Windows zip's README.txt" "$scratch/windows/README.txt" lms.exe
# Its manual speaks Windows: a Command Prompt's commands and Windows's reasons.
text=$(tr -d '\r' < "$scratch/windows/README.txt")
for words in "Command Prompt" "lms.exe" "if errorlevel 1" "Permission denied"; do
  has_text "$text" "$words" || fail "the Windows README.txt does not say $words"
done
for words in "&&" "Is a directory"; do
  if has_text "$text" "$words"; then fail "the Windows README.txt says $words, which Windows does not"; fi
done
grep -q '^#   gnuplot C:\\lms\\lms.gp' "$scratch/windows/lms.gp" || fail "the Windows lms.gp does not name its own command"
objdump -t "$scratch/windows/lms.exe" | grep -q "^no symbols$" || fail "lms.exe carries its symbols: it is not stripped"
echo "   lms.exe is stripped"
}
