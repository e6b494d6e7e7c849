#!/usr/bin/env bash
# Usage: tests/e2e/input_method.sh PROGRAM SHOW_DOCUMENT OUTPUT_FOLDER
#
# Types Japanese into the boxes through a real input method, ibus with Mozc, as a user of a Japanese desktop
# does: a name still being composed when another box is clicked goes into the box it was typed in and into no
# other, and the candidate window opens below the text being converted, not over it; names typed into the
# name list go into the cells they were typed in. What was typed is read back from the saved document.
#
# Mozc refuses to run as root: run as root, the program, the input method and their session bus run as the
# user nobody. A failure names its step and keeps a screenshot as OUTPUT_FOLDER/input_method-failure.png.
set -Eeuo pipefail
export LC_ALL=C.UTF-8

program=$1
show_document=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
deadline=${END_TO_END_DEADLINE:-60}  # seconds for any one wait

run=$out/input_method-run
rm -rf "$run" "$out/input_method-failure.png"
mkdir -p "$run"/{home/.config/mozc,tmp,runtime,documents,wm}
chmod 700 "$run/runtime"
document=$run/documents/class.kvz
cp "$here/../data/documents/class-25.kvz" "$document"
# Mozc starts in direct input; a user turns it on with a key, this user has it on from the start.
cat >"$run/home/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  rank : 80
}
active_on_launch: True
EOF
# A user's own run keeps the session in a process group of its own, which ends with the test; Mozc's
# server leaves the group and is left running.
as_user=(setsid)
if ((EUID == 0)); then
  chown -R nobody:nogroup "$run/home" "$run/tmp" "$run/runtime" "$run/documents"
  # In a process namespace of its own, so that the daemons that the input method starts end with the test.
  as_user=(unshare --pid --mount-proc --fork --kill-child setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # The build may lie in a folder that only root may enter.
  cp "$program" "$run/tovami"
  program=$run/tovami
fi
started=$SECONDS
step_name="setting up"
pids=()

source "$here/desktop_steps.sh"

fail() {
  trap - ERR
  echo "input_method: FAILED while ${step_name}: $*" >&2
  if [[ -n ${DISPLAY-} ]] && import -display "$DISPLAY" -window root "$out/input_method-failure.png" 2>/dev/null; then
    echo "input_method: screenshot in $out/input_method-failure.png" >&2
  fi
  for log in program tmp/ibus; do
    [[ -s $run/$log.log ]] && { echo "--- $log output (last lines) ---" && tail -n 20 "$run/$log.log"; } >&2
  done
  exit 1
}
trap 'fail "\"$BASH_COMMAND\" failed (line $LINENO)"' ERR

stop_all() {
  local pid
  [[ -n ${session-} ]] && kill -- "-$session" 2>/dev/null || :
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || :; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || :; done
}
trap stop_all EXIT

cell_text() {  # BOX ITEM
  cells "$document" | awk -v box="$1" -v item="$2" '$1 == box && $2 == item {
    for (i = 1; i <= 6; i++) sub(/^[^ ]+ /, ""); print; exit }'
}

step "starting a display and a window manager"
exec 3>"$run/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ac >"$run/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_until "the display to start" test -s "$run/display"
DISPLAY=:$(head -n 1 "$run/display")
export DISPLAY
HOME=$run/wm openbox --config-file "$here/openbox.xml" >"$run/openbox.log" 2>&1 &
pids+=($!)
wait_until "the window manager to start" wmctrl -m >/dev/null 2>&1

step "starting ibus with Mozc and the program, on a session bus of their own"
(
  cd "$run/documents"
  exec "${as_user[@]}" env -i PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    QT_IM_MODULE=ibus XMODIFIERS=@im=ibus GTK_IM_MODULE=ibus \
    HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config" XDG_CACHE_HOME="$run/home/.cache" \
    XDG_RUNTIME_DIR="$run/runtime" TMPDIR="$run/tmp" PROGRAM="$program" IBUS_LOG="$run/tmp/ibus.log" \
    ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    dbus-run-session -- bash -c '
      ibus-daemon --replace --xim --panel=disable >"$IBUS_LOG" 2>&1 &
      # Setting the engine reports a failure even when it took: ask which engine is set.
      for _ in $(seq 200); do
        ibus engine mozc-jp 2>/dev/null
        [[ $(ibus engine 2>/dev/null) == mozc-jp ]] && break
        sleep 0.1
      done
      [[ $(ibus engine) == mozc-jp ]] || { echo "ibus did not take the Mozc engine" >&2; exit 1; }
      "$PROGRAM" class.kvz'
) >"$run/program.log" 2>&1 &
session=$!
pids+=("$session")
main_window() {
  kill -0 "$session" 2>/dev/null || fail "the session ended before the program showed its window"
  main=$(wmctrl -l | awk '$NF == "Tovami" { print $1; exit }') && [[ -n $main ]]
}
wait_until "the main window" main_window
geometry "$main"
wait_until "the main window to fill the screen" eval 'geometry "$main"; ((width > 1000))'
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || :
xdotool mousemove 1 1
settle "$main"

# The drawing frame is the only thing in its blue on the sheet: its corner places the paper on the screen.
import -window root "$run/sheet.png"
read -r frame_x frame_y < <(convert "$run/sheet.png" -fill black +opaque '#8080FF' -format '%@\n' info: |
  sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+([0-9]+)$/\1 \2/')
read -r zoom < <("$show_document" "$document" | awk '$1 == "zoom" { print $2 }')
read -r frame_left frame_top < <("$show_document" "$document" | awk '$1 == "frame" { print $2, $3 }')
saved=$(cells "$document")
# cell BOX ITEM: that cell on the screen, "LEFT TOP RIGHT BOTTOM".
cell_on_screen() {
  awk -v box="$1" -v item="$2" -v fx="$frame_x" -v fy="$frame_y" -v fl="$frame_left" -v ft="$frame_top" \
    -v zoom="$zoom" '$1 == box && $2 == item {
      printf "%d %d %d %d\n", fx + ($3 - fl) * zoom / 15, fy + ($4 - ft) * zoom / 15,
        fx + ($3 + $5 - fl) * zoom / 15, fy + ($4 + $6 - ft) * zoom / 15 }' <<<"$saved"
}
click_cell() {  # BOX ITEM
  local left top right bottom
  read -r left top right bottom < <(cell_on_screen "$1" "$2")
  click $(((left + right) / 2)) $(((top + bottom) / 2))
}
# Boxes of the network, all in sight beside the name list: the head, two neighbours, and one more.
first=1 second=9 third=10 fourth=7
first_name=$(cell_text $first 1)
second_name=$(cell_text $second 1)

step "clicking another box while a name is still being composed"
click_cell $first 1
xdotool key End
xdotool type --delay 60 satou
settle "$main"
click_cell $second 1
settle "$main"

step "converting a name: the candidates open below it"
xdotool key End
xdotool type --delay 60 katou
candidates() {
  local window
  for window in $(xdotool search --classname mozc_renderer 2>/dev/null); do
    geometry "$window"
    ((viewable && width > 20 && height > 20)) && return 0
  done
  return 1
}
until=$((SECONDS + deadline))
until candidates; do
  ((SECONDS < until)) || fail "gave up waiting for the candidate window after ${deadline}s"
  xdotool key space
  sleep 0.5
done
read -r left top right bottom < <(cell_on_screen $second 1)
middle=$(((top + bottom) / 2))
# The text lies centred down the cell; the candidates leave its lower half in sight.
((y > middle + 2)) || fail "the candidate window starts at $y, over the text being converted around $middle"
import -window root "$run/candidates.png"
# Back to the plain reading, which the click on the next box leaves in this one.
xdotool key Escape Escape
settle "$main"
click_cell $third 1
settle "$main"

step "composing names in the name list and clicking the next cell"
geometry "$main"
click $((x + 152)) $((y + 37))  # 名前一覧表示
list_window() { list=$(wmctrl -l | awk '$NF == "名前一覧" { print $1; exit }') && [[ -n $list ]]; }
wait_until "the name list" list_window
settle "$list"
geometry "$list"
# The blank entry row: its ID cell and its first two items, and the first item of the row below.
id_x=$((x + 20)) first_x=$((x + 72)) second_x=$((x + 136)) row_y=$((y + 85)) next_row_y=$((y + 103))
click $first_x $row_y
xdotool type --delay 60 satou
settle "$list"
click $second_x $row_y
xdotool type --delay 60 katou
settle "$list"
click $first_x $next_row_y
settle "$list"
# The row goes into a box by its ID, dragged there.
read -r left top right bottom < <(cell_on_screen $fourth 1)
xdotool mousemove --sync $id_x $row_y mousedown 1
xdotool mousemove --sync $((id_x + 20)) $((row_y + 10))
xdotool mousemove --sync $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool mouseup 1
settle "$main"

step "saving"
geometry "$main"
click $((x + 363)) $((y + 37))  # 上書き保存
holds() {  # BOX ITEM TEXT
  local text
  text=$(cell_text "$1" "$2")
  [[ $text == "$3" ]] && return 0
  [[ -n ${4-} ]] && fail "box $1 item $2 holds \"$text\", not \"$3\""
  return 1
}
expected() {
  holds $first 1 "${first_name}さとう" ${1-} && holds $second 1 "${second_name}かとう" ${1-} &&
    holds $fourth 1 さとう ${1-} && holds $fourth 2 かとう ${1-}
}
wait_until "the document to be saved" eval '"$show_document" "$document" | grep -q さとう'
until=$((SECONDS + deadline))
until expected; do
  ((SECONDS < until)) || expected last
  sleep 0.1
done
step "done"
