# What the tests that use the program on a display of their own share: telling the steps, waiting, reading
# windows and clicking. Sourced after `started`, `deadline`, `show_document` and a `fail MESSAGE` are set.

step() {
  step_name=$1
  printf '%3ds  %s\n' $((SECONDS - started)) "$step_name"
}

# wait_until DESCRIPTION COMMAND...: runs COMMAND until it succeeds, failing after the deadline.
wait_until() {
  local description=$1 until=$((SECONDS + deadline))
  shift
  until "$@"; do
    ((SECONDS < until)) || fail "gave up waiting for $description after ${deadline}s"
    sleep 0.05
  done
}

# settle ID: waits until the window has looked the same three times running, so that what it does on
# showing, such as a file dialog reading its folder, is over before keys and clicks arrive.
settle() {
  local previous="" same=0 picture until=$((SECONDS + deadline))
  while ((same < 2)); do
    ((SECONDS < until)) || fail "gave up waiting for window $1 to settle after ${deadline}s"
    picture=$(import -window "$1" rgb:- 2>/dev/null | md5sum)
    if [[ $picture == "$previous" ]]; then ((++same)); else same=0; fi
    previous=$picture
    sleep 0.03
  done
}

# geometry ID: sets x, y, width and height to the window's place on the screen, frame excluded, and viewable
# to 1 when it is mapped and shown.
geometry() {
  local info
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
  width=$(awk '/Width:/ { print $NF }' <<<"$info")
  height=$(awk '/Height:/ { print $NF }' <<<"$info")
  viewable=$(grep -c 'IsViewable' <<<"$info" || :)
}

click() { xdotool mousemove --sync "$1" "$2" click 1; }

# The cells of a saved document, "BOX ITEM LEFT TOP WIDTH HEIGHT TEXT" a line.
cells() { "$show_document" "$1" | sed -n 's/^cell //p'; }
