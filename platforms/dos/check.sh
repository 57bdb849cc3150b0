# The release check's part for DOS (sourced by tests/release/check.sh,
# with its helpers): the package it adds to a release, the words only its
# manual uses, unpack_dos, which unzips it as its users do and names its
# program and manual, and check_dos, which checks what is DOS's own.
artifacts+=(LMS.ZIP)
words_dos=(LMS.COM "IF ERRORLEVEL" ERRORLEVEL "DOS 3.3" "LMS /?" DOS errorlevel Windows "/?")

unpack_dos() {
echo "== the DOS package, unzipped and run in DOSBox"
zip="$release_dir/LMS.ZIP"
names=$(unzip -Z1 "$zip")
same_list "$zip" "APPINFO/LMS.LSM
BIN/LMS.COM
DOC/LMS/LMS.TXT
DOC/LMS/LICENSE.TXT" "$names"
in_guide LMS.ZIP $names
fixed_zip "$zip"
methods=$(unzip -Zv "$zip" | grep "compression method:")
[ "$(grep -c deflated <<< "$methods")" = 4 ] || fail "$zip holds a file that is not deflated:"$'\n'"$methods"
unzip -q "$zip" -d "$scratch/dos"
program "BIN\\LMS.COM from LMS.ZIP, in DOSBox" "$source_dir/platforms/dos/dosbox-run.sh" "$scratch/dos/BIN/LMS.COM"
manual "LMS.TXT" 'DOC\LMS\LMS.TXT' "$scratch/dos/DOC/LMS/LMS.TXT" '>' dos_examples
}

check_dos() {
zip="$release_dir/LMS.ZIP"
for text in APPINFO/LMS.LSM DOC/LMS/LMS.TXT DOC/LMS/LICENSE.TXT; do
  crlf_text "$scratch/dos/$text"
  if LC_ALL=C grep -q '[^ -~'$'\r\t'']' "$scratch/dos/$text"; then fail "$text has a character that is not printable ASCII"; fi
done
lsm=$(tr -d '\r' < "$scratch/dos/APPINFO/LMS.LSM")
[ "$(printf '%s\n' "$lsm" | head -1)" = Begin3 ] && [ "$(printf '%s\n' "$lsm" | tail -1)" = End ] || fail "LMS.LSM is not Begin3 ... End"
for field in Title Version Entered-date Description Keywords Author Maintained-by Primary-site Platforms Copying-policy; do
  has "$lsm" "^$field: *[^ ]" || fail "LMS.LSM has no $field"
done
for field in Author Maintained-by; do
  has "$lsm" "^$field: *[^ @]+@[^ ]+ \(.+\)$" || fail "LMS.LSM's $field is not \"address (name)\""
done
own_manual "LMS.ZIP's DOC\\LMS\\LMS.TXT" "$scratch/dos/DOC/LMS/LMS.TXT" ""
has "$lsm" "^Version: *$version$" || fail "LMS.LSM is not version $version"
has "$lsm" "^Platforms: *DOS$" || fail "LMS.LSM's platform is not DOS"
# Its manual speaks DOS: its commands and its reasons, not a Unix shell's.
text=$(tr -d '\r' < "$scratch/dos/DOC/LMS/LMS.TXT")
for words in "MD RUN" "CD RUN" "IF ERRORLEVEL 1" "Access denied" "Disk full"; do
  has_text "$text" "$words" || fail "LMS.TXT does not say $words"
done
for words in "&&" "Is a directory" "Broken pipe"; do
  if has_text "$text" "$words"; then fail "LMS.TXT says $words, which DOS does not"; fi
done
has "$lsm" "^Primary-site: *[a-z]+://[^ ]+$" || fail "LMS.LSM's Primary-site is not a site's URL"
# DOS's own help switch names the manual as --help does.
help=$(cd "$scratch" && "$source_dir/platforms/dos/dosbox-run.sh" "$scratch/dos/BIN/LMS.COM" /?)
[ "$(help_manual "$help")" = 'DOC\LMS\LMS.TXT' ] || fail "LMS /? does not name DOC\LMS\LMS.TXT: $help"
}

# dos_examples WHAT DIR N: LMS.TXT's examples, typed into DOSBox as a batch
# file at the root of the unzipped LMS.ZIP (drive C:), each line's output in
# a file of its own.
dos_examples() {
  local i
  for ((i = 1; i <= $3; i++)); do
    printf '%s > C:\\O%d.TXT\r\n' "$(cat "$2/cmd.$i")" "$i"
  done > "$2/EXAMPLES.BAT"
  (cd "$scratch/dos" && "$source_dir/platforms/dos/dosbox-run.sh" "$2/EXAMPLES.BAT") ||
    fail "$1's examples did not run in DOSBox"
  for ((i = 1; i <= $3; i++)); do
    [ -e "$scratch/dos/O$i.TXT" ] && mv "$scratch/dos/O$i.TXT" "$2/out.$i"
  done
  return 0
}
