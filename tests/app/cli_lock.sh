#!/bin/sh
# The run folder's lock from the front end's set-up to its listing: another
# program calling IZOLAN(2) in the folder over and over while `zolan run`
# starts there is refused, or runs its own input (its names file is still
# the folder's), never the front end's; the front end is refused at once
# when that program holds the folder, and otherwise its exit code, status
# and listing speak of its own run alone. A lock file that is a symbolic
# link is never followed: the front end refuses the folder with 39, and
# nothing outside the folder, nor in it, is touched; nor is a names file,
# report or stop request that is a link (refused with 38). A lock file that
# is a pipe or a folder is refused with 39 too, the message naming it.
set -u
zolan=$1
caller=$2
own=$3
input=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/zolan-lock-XXXXXX")
cpid=
trap '[ -n "$cpid" ] && kill "$cpid" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
cp "$own" "$work/own.in"
cp "$input" "$work/front.in"

# The other program's names file: its input and reports of its own.
other_names() {
  printf 'OTHER PROGRAM\n\n\n\n%s\n' "$work/own.in"
  for f in echo res sum plot run stat pdat progress crv flex ldd ptop stop eqk eqm axw itr axl curves est sumscr mphi; do
    echo "own-$f.txt"
  done
}
# Waits up to 30 s for a condition.
wait_for() {
  n=0
  while ! eval "$1" && [ $n -lt 600 ]; do sleep 0.05; n=$((n + 1)); done
}

ran=0
round=0
while [ $ran -eq 0 ] && [ $round -lt 10 ]; do
  round=$((round + 1))
  dir="$work/run$round"
  mkdir "$dir"
  other_names > "$dir/Names.dat"
  rm -f "$work/done"
  "$caller" "$dir" own-echo.txt "$work/done" > "$work/calls.txt" 2>&1 &
  cpid=$!
  wait_for '[ -s "$work/calls.txt" ]'
  "$zolan" run "$work/front.in" --dir "$dir" > "$work/out.txt" 2> "$work/err.txt" &
  zpid=$!
  # Until the front end's run shows its progress (its engine holds the
  # folder), or the front end has ended.
  wait_for '! kill -0 $zpid 2>/dev/null || grep -q "^- " "$work/err.txt"'
  touch "$work/done"
  wait "$cpid"
  cpid=
  wait "$zpid"
  rc=$?
  grep -v "^refused" "$work/calls.txt" | grep -qv " own$" &&
    fail "round $round: a call of the other program did not run its own input: $(cat "$work/calls.txt")"
  if [ "$rc" -eq 39 ]; then
    grep -q "^zolan: the run folder $dir is in use by another run; nothing was written there" "$work/err.txt" ||
      fail "round $round: refused without its message: $(cat "$work/out.txt" "$work/err.txt")"
    [ "$(sed -n 5p "$dir/Names.dat")" = "$work/own.in" ] || fail "round $round: a refused front end wrote Names.dat"
    continue
  fi
  ran=1
  [ "$rc" -eq 0 ] || fail "round $round: exit $rc: $(cat "$work/out.txt" "$work/err.txt")"
  grep -q "did not start" "$work/out.txt" && fail "round $round: $(cat "$work/out.txt")"
  [ "$(tail -n 1 "$work/out.txt")" = "status 0" ] || fail "round $round: last line $(tail -n 1 "$work/out.txt")"
  grep -q "ANALYSIS COMPLETED" "$work/out.txt" || fail "round $round: no final status: $(cat "$work/out.txt")"
  grep -q "^  results.txt  *results report$" "$work/out.txt" || fail "round $round: results not listed"
  grep -q "own-" "$work/out.txt" && fail "round $round: the other program's files listed: $(cat "$work/out.txt")"
  grep -q "^     Name of input data file     : $work/front.in\$" "$dir/input-echo.txt" ||
    fail "round $round: the echo is not of the front end's input"
done
[ $ran -eq 1 ] || fail "the front end found the folder held by the other program in all $round rounds"

# A file of the run folder that is a symbolic link, dangling or to a file
# outside, is never followed: the lock file (refused with 39), and the files
# the front end writes there, the names file, a report, the stop request
# (refused with 38). The message names the link; nothing is written through
# it, nor in the folder. With --names the front end writes the stop request
# alone: a link there is refused the same way.
mkdir "$work/outside"
echo kept > "$work/outside/kept.txt"
touch -d '2001-01-01 00:00:00' "$work/outside/kept.txt"
for name in zolan.lock Names.dat results.txt summary.txt status.txt runtime.txt progress.txt stop-request.txt; do
  case $name in
    zolan.lock) code=39 said="the lock file $work/linked/zolan.lock of the run folder is a symbolic link" left= ;;
    *) code=38 said="the run file $work/linked/$name is a symbolic link, which zolan never writes through" left=$name ;;
  esac
  for target in "$work/outside/made.txt" "$work/outside/kept.txt"; do
    rm -rf "$work/linked"
    mkdir "$work/linked"
    ln -s "$target" "$work/linked/$name"
    "$zolan" run "$work/front.in" --dir "$work/linked" > "$work/out.txt" 2>&1
    rc=$?
    [ "$rc" -eq "$code" ] || fail "$name linked to $target: exit $rc: $(cat "$work/out.txt")"
    grep -q "^zolan: $said" "$work/out.txt" || fail "$name linked to $target: $(cat "$work/out.txt")"
    [ "$(ls -A "$work/linked" | grep -vx zolan.lock)" = "$left" ] || fail "$name linked: the folder holds $(ls -A "$work/linked")"
    [ "$(ls -A "$work/outside")" = "kept.txt" ] || fail "$name linked to $target: outside holds $(ls -A "$work/outside")"
    [ "$(cat "$work/outside/kept.txt")" = kept ] && [ "$(stat -c %Y "$work/outside/kept.txt")" = "$(date -d '2001-01-01 00:00:00' +%s)" ] ||
      fail "$name linked to $target: the file outside was touched"
  done
done
rm -rf "$work/linked"
mkdir "$work/linked"
"$zolan" run "$work/front.in" --dir "$work/linked" > /dev/null 2>&1 || fail "a run to set up --names failed"
rm "$work/linked/stop-request.txt"
ln -s "$work/outside/kept.txt" "$work/linked/stop-request.txt"
(cd "$work/linked" && "$zolan" run --names > "$work/out.txt" 2>&1)
rc=$?
[ "$rc" -eq 38 ] || fail "--names, stop request linked: exit $rc: $(cat "$work/out.txt")"
grep -q "^zolan: the run file stop-request.txt is a symbolic link" "$work/out.txt" || fail "--names, stop request linked: $(cat "$work/out.txt")"
[ "$(cat "$work/outside/kept.txt")" = kept ] || fail "--names, stop request linked: the file outside was written"

# A lock file that is no regular file (a pipe, a folder) is no lock: the
# front end refuses the folder with 39 before it writes anything there, the
# message naming the lock file and what it is.
for kind in pipe folder; do
  rm -rf "$work/odd"
  mkdir "$work/odd"
  if [ $kind = pipe ]; then mkfifo "$work/odd/zolan.lock"; else mkdir "$work/odd/zolan.lock"; fi
  "$zolan" run "$work/front.in" --dir "$work/odd" > "$work/out.txt" 2>&1
  rc=$?
  [ "$rc" -eq 39 ] || fail "lock file a $kind: exit $rc: $(cat "$work/out.txt")"
  grep -q "^zolan: the lock file of the run folder $work/odd/zolan.lock is a $kind, not a regular file" "$work/out.txt" ||
    fail "lock file a $kind: $(cat "$work/out.txt")"
  [ "$(ls -A "$work/odd")" = zolan.lock ] || fail "lock file a $kind: the folder holds $(ls -A "$work/odd")"
done
echo "front end lock check passed"
