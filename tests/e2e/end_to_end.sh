#!/usr/bin/env bash
# Usage: dbus-run-session -- scripts/private-cups tests/e2e/end_to_end.sh PROGRAM SHOW_DOCUMENT OUTPUT_FOLDER
#
# Uses the program as a new user would, with real keys and clicks, on a display and under a window manager of
# its own: starts and closes it once without a session bus, which it must not start for itself; generates a
# network of 30 boxes, imports a class roster through the import window and the file dialog, drops the names
# into the boxes, saves under a new name, types another name into a box, saves again, reopens the file (throwing away an edit that was never saved), prints, exports to Word and quits. What was
# written is read back and compared with what was asked for, and the program may leave nothing else behind:
# its home, XDG and temporary folders and the document folder must hold afterwards only the files the user
# saved.
#
# A failure names its step and keeps a screenshot as OUTPUT_FOLDER/end_to_end-failure.png. Waits are for
# windows and files, each with a deadline, never fixed sleeps.
set -Eeuo pipefail
export LC_ALL=C.UTF-8

program=$1
show_document=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
roster=class-utf8.csv
deadline=${END_TO_END_DEADLINE:-60}  # seconds for any one wait
: "${CUPS_SERVER:?run this under scripts/private-cups}" "${CUPS_JOBS:?}"

run=$out/end_to_end-run
rm -rf "$run" "$out/end_to_end-failure.png"
mkdir -p "$run"/{home,tmp,runtime,documents,wm}
chmod 700 "$run/runtime"
documents=$run/documents
# The user keeps the class roster in the folder that the program starts in, with the documents.
cp "$here/../data/rosters/$roster" "$documents/"
started=$SECONDS
step_name="setting up"
pids=()

source "$here/desktop_steps.sh"

# --- Reporting -------------------------------------------------------------------------------------------

fail() {
  trap - ERR
  # A failure inside $(...) has been told already; the command that ran it fails in turn.
  [[ -e $run/failed ]] && exit 1
  touch "$run/failed"
  echo "end_to_end: FAILED while ${step_name}: $*" >&2
  if [[ -n ${DISPLAY-} ]] && import -display "$DISPLAY" -window root "$out/end_to_end-failure.png" 2>/dev/null; then
    echo "end_to_end: screenshot in $out/end_to_end-failure.png" >&2
  fi
  if [[ -n ${DISPLAY-} ]]; then
    echo "--- windows ---" >&2
    wmctrl -l >&2 2>/dev/null || :
  fi
  echo "--- print server ---" >&2
  { lpstat -W all -o -p && ls -l "$CUPS_JOBS"; } >&2 2>&1 || :
  if [[ -s $run/program.log ]]; then
    echo "--- program output (last lines) ---" >&2
    tail -n 40 "$run/program.log" >&2
  fi
  exit 1
}
trap 'fail "\"$BASH_COMMAND\" failed (line $LINENO)"' ERR

stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || :; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || :; done
}
trap stop_all EXIT

# --- Waiting ---------------------------------------------------------------------------------------------

# The windows that the window manager shows, as "ID TITLE" lines.
windows() { wmctrl -l | awk '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); print id, $0 }'; }

new_window_id() {  # KNOWN_IDS TITLE_REGEX
  windows | awk -v known="$1" -v title="$2" '
    BEGIN { split(known, ids, " "); for (i in ids) seen[ids[i]] = 1 }
    !($1 in seen) { id = $1; $1 = ""; sub(/^ /, ""); if ($0 ~ title) { print id; exit } }'
}

window_ids() { windows | awk '{ printf "%s ", $1 }'; }

# wait_new_window KNOWN_IDS TITLE_REGEX: prints the id of a window titled so that is not one of KNOWN_IDS.
wait_new_window() {
  local id="" until=$((SECONDS + deadline))
  while [[ -z $id ]]; do
    ((SECONDS < until)) || fail "gave up waiting for a window titled /$2/ after ${deadline}s"
    sleep 0.05
    id=$(new_window_id "$1" "$2")
  done
  # Keys go to the window that has the focus: make sure it is this one.
  activate "$id"
  echo "$id"
}

activate() { timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || :; }

window_shown() { wmctrl -l | awk '{ print $1 }' | grep -qx "$1"; }
window_gone() { ! window_shown "$1"; }

# --- Doing -----------------------------------------------------------------------------------------------

# The main window's toolbar buttons by their place, left to right in three groups, in pixels from the left
# edge of the window; their middle lies this far below its top.
toolbar_row=37
declare -A toolbar=([詳細設定]=20 [CmdDBOpen]=53 [ファイルを開く]=330 [Cmd上書き]=363 [印刷]=396)

press_tool() {
  settle "$main"
  geometry "$main"
  click $((x + toolbar[$1])) $((y + toolbar_row))
}

# Types a file name into the file dialog's name field, which has the focus, in place of what it shows, and
# accepts it. The dialog shows the document folder. A whole path typed into a slow dialog has been seen to
# leave it in one of the path's folders with the name field empty.
choose_in_file_dialog() {  # ID NAME
  settle "$1"
  xdotool key ctrl+a
  xdotool type --delay 2 "$2"
  xdotool key Return
  wait_until "the file dialog to close" window_gone "$1"
}

# Answers the newest message box, titled as the program, with KEY.
answer() {  # KNOWN_IDS KEY
  local box
  box=$(wait_new_window "$1" '^Tovami$')
  settle "$box"
  xdotool key "$2"
  wait_until "the message box to close" window_gone "$box"
}

listing() { (cd "$run" && find home tmp runtime documents -mindepth 1 | sort); }

# The text of a line of `cells`, which may hold blanks, in awk.
text='function text(line) { for (i = 1; i <= 6; i++) sub(/^[^ ]+ /, "", line); return line }'

# --- The display -----------------------------------------------------------------------------------------

step "starting a display and a window manager"
exec 3>"$run/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_until "the display to start" test -s "$run/display"
DISPLAY=:$(head -n 1 "$run/display")
export DISPLAY
HOME=$run/wm openbox --config-file "$here/openbox.xml" >"$run/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager to start" wmctrl -m >/dev/null 2>&1

# The name typed into a box. Its characters get keys of their own before the program starts: a key mapped
# only while it is pressed can reach the program after the mapping is gone, and be lost.
new_name="宮田 花子"
read -ra free_keys < <(xmodmap -pke | awk 'NF == 3 { printf "%s ", $2 } END { print "" }')
k=0
while read -r character; do
  xmodmap -e "keycode ${free_keys[k++]} = $(printf 'U%X' "'$character")"
done < <(grep -o . <<<"${new_name// /}" | sort -u)

# The names and telephone numbers of the roster, "NAME|TELEPHONE" sorted. Its remarks, the last column,
# may hold commas and line breaks; the columns before them hold neither.
expected_people=$(awk -F, '/^[^,"]+,[^,]*,(男|女),/ { print $1 "|" $7 }' "$documents/$roster" | sort)
[[ $(wc -l <<<"$expected_people") -eq 30 ]] || fail "the roster does not hold the 30 people expected"

before=$(listing)

# start_program LOG [VARIABLE=VALUE...]: starts the program in the documents folder, with the environment of
# a desktop session in the run's folders and the VARIABLEs, as program_pid.
start_program() {
  local log=$1
  shift
  (
    cd "$documents"
    exec env -i PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
      HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" XDG_CACHE_HOME="$run/home/.cache" \
      XDG_DATA_HOME="$run/home/.local/share" XDG_STATE_HOME="$run/home/.local/state" \
      XDG_RUNTIME_DIR="$run/runtime" TMPDIR="$run/tmp" CUPS_SERVER="$CUPS_SERVER" \
      ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
      ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@" \
      "$program"
  ) >"$log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

# end_program WINDOW: closes the main window of an unchanged document and waits for the program to end well.
end_program() {
  wmctrl -i -c "$1"
  wait_until "the program to end" bash -c "! kill -0 $program_pid 2>/dev/null"
  local status=0
  wait "$program_pid" || status=$?
  ((status == 0)) || fail "the program ended with status $status"
}

step "starting and closing the program without a session bus"
# Where no session bus is named, libdbus would start one for the program from a thread of it, which can
# leave the program waiting without end; the program goes on without a bus, and dbus-launch leaves no trace
# in its home.
start_program "$run/program-without-bus.log"
end_program "$(wait_new_window "" '^Tovami$')"
[[ -e $run/home/.dbus ]] && fail "a session bus was started for the program"

step "starting the program"
start_program "$run/program.log" ${DBUS_SESSION_BUS_ADDRESS+DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"}
main=$(wait_new_window "" '^Tovami$')
maximised() { geometry "$main" && ((width > 1000)); }
wait_until "the main window to fill the screen" maximised

step "generating a network of 30 boxes"
known=$(window_ids)
press_tool 詳細設定
settings=$(wait_new_window "$known" '^詳細設定$')
settle "$settings"
geometry "$settings"
# The people count, a field that takes typing; leaving it applies the count.
xdotool mousemove --sync $((x + 95)) $((y + 88)) click --repeat 3 1 key ctrl+a
xdotool type 30
xdotool key Tab
click $((x + width - 52)) $((y + height - 22))  # 更新OK
wait_until "the settings to close" window_gone "$settings"

step "importing the roster through the import window and the file dialog"
known=$(window_ids)
press_tool CmdDBOpen
import=$(wait_new_window "$known" '^インポート:')
settle "$import"
geometry "$import"
closed_height=$height
# The list of drives comes first and its width follows the paths in it; the button after it, ﾈｯﾄﾜｰｸ, opens the
# file dialog.
xdotool key Tab space
dialog=$(wait_new_window "$known $import" '^開く$')
choose_in_file_dialog "$dialog" "$roster"
# The window grows to show the first records and the box that the columns go into.
grown() { geometry "$import" && ((height > closed_height)); }
wait_until "the roster's records to show" grown
settle "$import"
click $((x + width / 2 + 85)) $((y + height - 48))  # インポート開始
list=$(wait_new_window "$known $import" '^名前一覧$')
wait_until "the import window to close" window_gone "$import"

step "dropping the names into the boxes"
settle "$list"
geometry "$list"
click $((x + 51)) $((y + 38))  # 行の並びにﾄﾞﾛｯﾌﾟﾀﾞｳﾝ

step "saving under a new name"
known=$(window_ids)
activate "$main"
# Keys wait until the boxes are filled.
xdotool key alt+f s
dialog=$(wait_new_window "$known" '^名前を付けて保存$')
choose_in_file_dialog "$dialog" network.kvz
wait_until "network.kvz" test -s "$documents/network.kvz"
saved=$(cells "$documents/network.kvz")
paper=$("$show_document" "$documents/network.kvz" | awk '$1 == "paper" { print $2 }')
((paper == 9)) || fail "the network is not on A4, the paper that the printer is set to, but on paper $paper"
people=$(awk "$text"'
  $2 == 1 { name[$1] = text($0) } $2 == 2 { phone[$1] = text($0) } END { for (b in name) print name[b] "|" phone[b] }' \
  <<<"$saved" | sort)
if [[ $people != "$expected_people" ]]; then
  diff <(echo "$expected_people") <(echo "$people") >&2 || :
  fail "the 30 boxes do not hold the roster's names and telephone numbers"
fi

step "typing a new name into a box with the cell editor"
activate "$list"
wmctrl -i -c "$list"
wait_until "the name list to close" window_gone "$list"
xdotool mousemove 1 1  # nothing under the pointer to highlight
settle "$main"
import -window root "$run/sheet.png"
# The drawing frame is the only thing in its blue on the sheet: its corner places the paper on the screen.
read -r frame_x frame_y < <(convert "$run/sheet.png" -fill black +opaque '#8080FF' -format '%@\n' info: |
  sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/')
read -r zoom < <("$show_document" "$documents/network.kvz" | awk '$1 == "zoom" { print $2 }')
read -r frame_left frame_top < <("$show_document" "$documents/network.kvz" | awk '$1 == "frame" { print $2, $3 }')
# cell BOX ITEM: the middle of that cell on the screen, "X Y".
cell_on_screen() {
  awk -v box="$1" -v item="$2" -v fx="$frame_x" -v fy="$frame_y" -v fl="$frame_left" -v ft="$frame_top" \
    -v zoom="$zoom" '$1 == box && $2 == item {
      printf "%d %d\n", fx + ($3 + $5 / 2 - fl) * zoom / 15, fy + ($4 + $6 / 2 - ft) * zoom / 15 }' <<<"$saved"
}
edited_box=$(awk '$2 == 1 { print $1; exit }' <<<"$saved")
replaced=$(awk -v box="$edited_box" "$text"' $1 == box && $2 == 1 { print text($0) }' <<<"$saved")
read -r cell_x cell_y < <(cell_on_screen "$edited_box" 1)
click "$cell_x" "$cell_y"
xdotool key ctrl+a
xdotool type --delay 20 "$new_name"
xdotool key Return

step "saving again"
press_tool Cmd上書き
holds_new_name() {
  cells "$documents/network.kvz" | awk -v box="$edited_box" -v name="$new_name" "$text"'
    $1 == box && $2 == 1 { found = text($0) == name } END { exit !found }'
}
wait_until "the new name in network.kvz" holds_new_name

step "reopening the file, not keeping an edit made since"
other_box=$(awk -v edited="$edited_box" '$2 == 1 && $1 != edited { print $1; exit }' <<<"$saved")
read -r cell_x cell_y < <(cell_on_screen "$other_box" 1)
click "$cell_x" "$cell_y"
xdotool key ctrl+a
xdotool type "NOT KEPT"
known=$(window_ids)
press_tool ファイルを開く
answer "$known" n  # 現在編集中の連絡網を保存しますか? いいえ
dialog=$(wait_new_window "$known" '^開く$')
choose_in_file_dialog "$dialog" network.kvz

step "printing"
press_tool 印刷
wait_until "the print job" test -s "$CUPS_JOBS/1.txt"
grep -qx 'title=network' "$CUPS_JOBS/1.txt" || fail "the job is not titled after the document: $(cat "$CUPS_JOBS/1.txt")"
pdfinfo "$CUPS_JOBS/1.in.pdf" >"$run/job.info" 2>&1 || fail "the program did not send a PDF: $(cat "$run/job.info")"
grep -qE '^Pages: +1$' "$run/job.info" || fail "the job is not one page: $(cat "$run/job.info")"

step "exporting to Word"
known=$(window_ids)
activate "$main"
xdotool key alt+f Up Return  # Wordへ出力, the last item of ﾌｧｲﾙ
answer "$known" Return       # 本当に出力しますか? はい
answer "$known" Return       # 出力が完了したら…
answer "$known" Return       # 保存しますか? はい
dialog=$(wait_new_window "$known" '^名前を付けて保存$')
settle "$dialog"
xdotool key Return  # the name offered is the document's own
wait_until "the Word dialog to close" window_gone "$dialog"
wait_until "network.docx" test -s "$documents/network.docx"
unzip -tq "$documents/network.docx" >/dev/null || fail "network.docx is not a whole zip file"
word=$(unzip -p "$documents/network.docx" word/document.xml)
grep -qF "$new_name" <<<"$word" || fail "the Word document lacks the name typed into the box"
grep -qF "$replaced" <<<"$word" && fail "the Word document still holds the name that was replaced"
grep -qF "NOT KEPT" <<<"$word" && fail "the Word document holds the edit that was thrown away"

step "quitting"
end_program "$main"

step "looking for files left behind"
after=$(listing)
# Qt's own file dialog keeps the folders it visited in its settings, as it does in every Qt program.
left=$(comm -13 <(echo "$before") <(echo "$after") | grep -vxE 'home/\.config|home/\.config/QtProject\.conf' || :)
if [[ $left != $'documents/network.docx\ndocuments/network.kvz' ]]; then
  fail "files other than those saved are left: $(echo "$left" | tr '\n' ' ')"
fi

step "passed"
