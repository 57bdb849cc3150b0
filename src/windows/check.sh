# The release check's part for Windows (sourced by tests/release/check.sh,
# with its helpers): the artifacts this platform adds to a release, and
# check_windows, which checks them as their users receive them.
artifacts+=("lms-$version-windows-x86_64.zip")

check_windows() {
echo "== the Windows zip, unzipped and run under Wine"
zip="$dist/lms-$version-windows-x86_64.zip"
same_list "$zip" "lms.exe
README.txt
lms.gp
LICENSE.txt" "$(unzip -Z1 "$zip")"
fixed_zip "$zip"
unzip -q "$zip" -d "$scratch/windows"
for text in README.txt lms.gp LICENSE.txt; do
  crlf_text "$scratch/windows/$text"
done
own_manual "the Windows zip's README.txt" "$scratch/windows/README.txt" lms.exe
export WINEPREFIX=${WINEPREFIX:-$scratch/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
run_in_empty "lms.exe from the Windows zip" wine "$scratch/windows/lms.exe"
manual=$(fact src/windows/platform.cmake LMS_MANUAL)
[ -f "$scratch/windows/$manual" ] || fail "the Windows zip lacks its manual $manual"
has_text "$(wine "$scratch/windows/lms.exe" --help 2>/dev/null)" "More: $manual" || fail "lms.exe --help does not point to $manual"
}
