#!/usr/bin/env bash
# What a build does to the files beside the program, through the script the build runs: a desk's
# Server.txt keeps its text and mode, a template edited there is kept (the new one beside it), the
# others follow the source.
set -euo pipefail
script=$1/scripts/place-program-files
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/source"
cp -r "$1/resources" "$1/Hos_Report" "$work/source/"
desk=$work/desk
fail() { echo "FAILED: $*" >&2; exit 1; }

bash "$script" "$work/source" "$desk"
[ "$(cat "$desk/Server.txt")" = "." ] || fail "a new desk's Server.txt names the embedded database"

# The desk names its server and edits a template; then the source changes two templates.
echo "db.hospital.lan:5432,lister-secret" >"$desk/Server.txt"
chmod 0640 "$desk/Server.txt"
echo "# the hospital's own line" >>"$desk/Hos_Report/rpt_Doctor.rpt"
for t in rpt_Doctor rpt_Panel; do echo "# a newer version" >>"$work/source/Hos_Report/$t.rpt"; done
bash "$script" "$work/source" "$desk" 2>"$work/said"

[ "$(cat "$desk/Server.txt")" = "db.hospital.lan:5432,lister-secret" ] || fail "Server.txt was overwritten"
[ "$(stat -c %a "$desk/Server.txt")" = 640 ] || fail "Server.txt's mode was changed"
grep -q "the hospital's own line" "$desk/Hos_Report/rpt_Doctor.rpt" || fail "the edited template was replaced"
cmp -s "$desk/Hos_Report/rpt_Doctor.rpt.new" "$work/source/Hos_Report/rpt_Doctor.rpt" ||
  fail "the new version of the edited template is not beside it"
grep -q "rpt_Doctor.rpt" "$work/said" || fail "the build did not say it kept the edited template"
cmp -s "$desk/Hos_Report/rpt_Panel.rpt" "$work/source/Hos_Report/rpt_Panel.rpt" ||
  fail "an unedited template did not follow the source"
[ ! -e "$desk/Hos_Report/rpt_Panel.rpt.new" ] || fail "an unedited template got a .new beside it"

# Kept at every later build too, and a removed Server.txt is made again.
bash "$script" "$work/source" "$desk" 2>/dev/null
grep -q "the hospital's own line" "$desk/Hos_Report/rpt_Doctor.rpt" || fail "the edited template was replaced later"
rm "$desk/Server.txt"
bash "$script" "$work/source" "$desk" 2>/dev/null
[ "$(cat "$desk/Server.txt")" = "." ] || fail "a missing Server.txt was not made again"
echo "The files beside the program: kept and placed as they should be."
