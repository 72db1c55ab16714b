#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A golden transcript of quorvane-cli: many invocations over fresh demo
# simulator folders, each reported with its command line, stdout, stderr, exit
# code and every change it made to the files under the work folder.
#
#   cli-transcript.sh CLI_PATH SOURCE_DIR WORK_DIR
#
# SOURCE_DIR is the repository root (for scripts/make-demo-root and
# scripts/make-demo-fs9-root); WORK_DIR an empty folder that the script fills.
# The transcript goes to stdout; check-transcript.sh compares it with
# cli-transcript.expected.
#
# Determinism:
#  - every invocation runs under `env -i` with only PATH (the caller's, so that
#    the demo patch program finds xdelta3), HOME (a folder in WORK_DIR),
#    LC_ALL=C, XKB_DEFAULT_LAYOUT=us (so the layout never comes from this
#    machine's /etc/default/keyboard) and QUORVANE_KEYBOARD_LAYOUT=en unless the case gives other
#    variables; WINEPREFIX, DISPLAY and the rest are thus unset; stdin is
#    /dev/null and the working folder is fixed (<work>/fsx/Halvorn/Quorvane
#    unless the case gives another, so that "..\.." of it is the demo root);
#  - the paths of WORK_DIR, SOURCE_DIR and CLI_PATH are replaced in all the
#    output by <work>, <source> and <cli>, and files are hashed with <work> in
#    place of WORK_DIR (the installer log names the folders it works on);
#  - files are compared by MD5 and permission bits, never by time; the
#    patches that make-demo-fs9-root writes hold no temporary names, and the
#    installer log holds no times or process ids, so nothing else is masked.
# Run as root, the program judges read-only and unreadable files by their
# permission bits alone; the cases below rely on that and on chmod.
set -u

if [[ $# -ne 3 ]]; then
  echo "usage: $(basename "$0") CLI_PATH SOURCE_DIR WORK_DIR" >&2
  exit 2
fi
CLI="$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")"
SOURCE="$(cd "$2" && pwd -P)"
WORK="$(cd "$3" && pwd -P)"
if [[ ! -x "$CLI" || ! -x "$SOURCE/scripts/make-demo-root" || -n "$(ls -A "$WORK")" ]]; then
  echo "$(basename "$0"): needs an executable CLI, the repository root and an empty work folder" >&2
  exit 2
fi
if [[ $EUID -ne 0 ]]; then
  echo "$(basename "$0"): the transcript was recorded as root (read-only and unreadable cases); run it as root" >&2
  exit 2
fi
export LC_ALL=C
SCRATCH="$WORK/.transcript"  # captured output and listings; never part of the listings
mkdir -p "$SCRATCH" "$WORK/home"
RUN_DIR="$WORK/fsx/Halvorn/Quorvane"

# Lists every entry under WORK_DIR (but the scratch folder) into file $1:
# "path TAB type TAB mode TAB md5 or link target TAB size TAB stat key". A
# file's MD5 is that of its bytes with <work> in place of WORK_DIR (the
# installer log names the folders it works on); the MD5 of a file whose inode,
# size and change times are those of the last two listings is taken from them
# rather than read again. With a second argument,
# the listing taken before: prints the differences, and into $SCRATCH/show the
# files whose content is to be shown (added or modified regular files of at
# most 8 KiB that are not a copy of a file that was there before).
LISTING_PL='
use strict; use warnings; use Digest::MD5; use File::Find; use Time::HiRes ();
my ($root, $out, $before) = @ARGV;
my (%cache, %now);
for my $old ("$root/.transcript/before", "$root/.transcript/after") {
    open my $fh, "<", $old or next;
    while (<$fh>) { chomp; my @f = split /\t/; $cache{"$f[0]\t$f[5]"} = $f[3] if $f[1] eq "file"; }
}
find({ no_chdir => 1, wanted => sub {
    my $p = $File::Find::name;
    if ($p eq "$root/.transcript") { $File::Find::prune = 1; return; }
    return if $p eq $root;
    my $rel = "." . substr($p, length $root);
    my @st = Time::HiRes::lstat($p) or return;
    my $key = sprintf "%d:%d:%d:%.9f:%.9f", @st[0, 1, 7, 9, 10];
    my ($type, $what) = ("other", "-");
    if (-l _) { ($type, $what) = ("link", readlink $p); }
    elsif (-d _) { $type = "dir"; }
    elsif (-f _) {
        $type = "file";
        if (defined($what = $cache{"$rel\t$key"})) {}
        elsif (open my $fh, "<:raw", $p) {
            local $/; my $bytes = <$fh> // ""; $bytes =~ s/\Q$root\E/<work>/g; $what = Digest::MD5::md5_hex($bytes);
        }
        else { $what = "unreadable"; }
    }
    $now{$rel} = join "\t", $type, sprintf("%o", $st[2] & 07777), $what, $st[7], $key;
}}, $root);
open my $fh, ">", $out or die; print $fh "$_\t$now{$_}\n" for sort keys %now; close $fh;
exit 0 unless defined $before;
my (%old, %copies);
open $fh, "<", $before or die;
while (<$fh>) { chomp; my ($p, $rest) = split /\t/, $_, 2; $old{$p} = $rest; }
close $fh;
for my $p (sort keys %old) { my @f = split /\t/, $old{$p}; push @{$copies{$f[2]}}, $p if $f[0] eq "file"; }
sub dir { (my $d = $_[0]) =~ s{/[^/]*$}{}; return $d; }
sub show { my @f = split /\t/, $_[0]; return "[$f[0] $f[1] $f[2]]"; }
my (@lines, @show);
for my $p (sort keys %{{ %old, %now }}) {
    if (!exists $old{$p}) {
        my @f = split /\t/, $now{$p};
        my @same = $f[0] eq "file" && $copies{$f[2]} ? @{$copies{$f[2]}} : ();
        my ($copy) = ((grep { dir($_) eq dir($p) } @same), @same);
        push @lines, "added     $p  " . show($now{$p}) . ($copy ? " (same bytes as $copy)" : "");
        push @show, $p if $f[0] eq "file" && !$copy && $f[3] <= 8192;
    } elsif (!exists $now{$p}) {
        push @lines, "removed   $p  " . show($old{$p});
    } elsif (show($old{$p}) ne show($now{$p})) {
        my @f = split /\t/, $now{$p};
        push @lines, "modified  $p  " . show($old{$p}) . " -> " . show($now{$p});
        push @show, $p if $f[0] eq "file" && $f[3] <= 8192 && (split /\t/, $old{$p})[2] ne $f[2];
    }
}
print @lines ? join("", map { "$_\n" } @lines) : "none\n";
open $fh, ">", "$root/.transcript/show" or die; print $fh map { "$_\0" } @show; close $fh;
'
listing() { perl -e "$LISTING_PL" "$WORK" "$@"; }

# Appends argument $2 to the variable named $1, in single quotes when needed.
add_quoted() {
  local -n into="$1"
  if [[ "$2" =~ ^[A-Za-z0-9_./=:,+@%^-]+$ ]]; then
    into+="$2"
  else
    into+="'${2//\'/\'\\\'\'}'"
  fi
}

# Prints a captured stream; says so when it is empty or lacks its last newline.
stream() {
  if [[ ! -s "$1" ]]; then
    echo "(empty)"
  else
    cat "$1"
    [[ -z "$(tail -c 1 "$1")" ]] || printf '\n(no newline at end)\n'
  fi
}

# One invocation and its report:
#   run [-C DIR] [NAME=VALUE | -u NAME]... quorvane-cli ARGS...
# -C runs it in DIR instead of $RUN_DIR; NAME=VALUE sets an environment
# variable, -u NAME leaves one unset (QUORVANE_KEYBOARD_LAYOUT is en otherwise).
run() {
  local dir="$RUN_DIR" shown=""
  # XKB_DEFAULT_LAYOUT=us: a case without the override must not depend on this machine's /etc/default/keyboard.
  local -A env=([PATH]="$PATH" [HOME]="$WORK/home" [LC_ALL]=C [QUORVANE_KEYBOARD_LAYOUT]=en [XKB_DEFAULT_LAYOUT]=us)
  while [[ $1 != quorvane-cli ]]; do
    case "$1" in
      -C) dir="$2"; shown+="(cd "; add_quoted shown "$2"; shown+=") "; shift 2 ;;
      -u) unset "env[$2]"; shown+="-u $2 "; shift 2 ;;
      *=*) env[${1%%=*}]="${1#*=}"; add_quoted shown "$1"; shown+=" "; shift ;;
      *) echo "run: bad argument $1" >&2; exit 2 ;;
    esac
  done
  shift
  local args=() name arg
  for name in "${!env[@]}"; do args+=("$name=${env[$name]}"); done
  shown+="quorvane-cli"
  for arg in "$@"; do shown+=" "; add_quoted shown "$arg"; done

  listing "$SCRATCH/before"
  # A hung invocation ends after 60 s with exit code 124 (timeout).
  (cd "$dir" && timeout 60 env -i "${args[@]}" "$CLI" "$@" </dev/null >"$SCRATCH/out" 2>"$SCRATCH/err")
  local rc=$?
  echo "================================================================"
  echo "\$ $shown"
  echo "--- stdout"
  stream "$SCRATCH/out"
  echo "--- stderr"
  stream "$SCRATCH/err"
  echo "--- exit $rc"
  echo "--- files changed"
  listing "$SCRATCH/after" "$SCRATCH/before"
  local file
  while IFS= read -r -d '' file; do
    echo "--- content of $file (cat -A)"
    cat -A "$WORK/$file"
    [[ -z "$(tail -c 1 "$WORK/$file")" ]] || printf '\n(no newline at end)\n'
  done <"$SCRATCH/show"
}

group() {
  echo
  echo "################################################################"
  echo "## $*"
}

# Fresh copies of the pristine demo folders.
fsx_copy() { cp -a "$WORK/pristine/fsx" "$WORK/$1"; }
fs9_copy() { cp -a "$WORK/pristine/fs9" "$WORK/$1"; }

transcript() {
  "$SOURCE/scripts/make-demo-root" "$WORK/pristine/fsx" >/dev/null || exit 1
  QUORVANE_CLI="$CLI" "$SOURCE/scripts/make-demo-fs9-root" "$WORK/pristine/fs9" >/dev/null || exit 1
  group "setup: the demo folders (scripts/make-demo-root, scripts/make-demo-fs9-root)"
  listing "$SCRATCH/setup"
  cut -f1-4 "$SCRATCH/setup"
  fsx_copy fsx

  # ---------------------------------------------------------------- globals
  group "global options, help, version and usage errors"
  run quorvane-cli
  run quorvane-cli --help
  run quorvane-cli -h
  run quorvane-cli --version
  run quorvane-cli --json --version
  run quorvane-cli help fuel
  run quorvane-cli payload set A320 --help
  run quorvane-cli help nonsense
  run quorvane-cli bogus
  run quorvane-cli --json bogus
  run quorvane-cli --bogus root
  run quorvane-cli -x root
  run quorvane-cli -
  run quorvane-cli --root
  run quorvane-cli root --prefs
  run quorvane-cli --layout de keys code 65
  run quorvane-cli --layout
  # "--" before the command ends the global options: the next word is the command.
  run quorvane-cli -- --json root
  run quorvane-cli -- root
  # Global options may follow the command; after a later "--" they belong to it.
  run quorvane-cli root --json --root "$WORK/fsx"
  run quorvane-cli root -- --json
  # The last of a repeated global option wins; --NAME=VALUE forms.
  run quorvane-cli --root "$WORK/none" --root="$WORK/fsx" --prefs="$WORK/p.cfg" root
  run quorvane-cli --layout=fr --layout en keys code 65

  # ---------------------------------------------------------------- root
  group "root: where the simulator folder and the preferences file are"
  run quorvane-cli root
  run quorvane-cli --json --root "$WORK/fsx" root
  run quorvane-cli --root "$WORK/fsx" --prefs "$WORK/elsewhere/Prefs.cfg" --json root
  run quorvane-cli root extra
  run quorvane-cli root --all
  # The Wine registry: WINEPREFIX first, else $HOME/.wine; the setup path is
  # mapped through the prefix's drive link.
  mkdir -p "$WORK/prefix/dosdevices" "$WORK/prefix/drive_c" "$WORK/winehome/.wine"
  cp -a "$WORK/pristine/fsx" "$WORK/prefix/drive_c/Flight Sim"
  ln -s ../drive_c "$WORK/prefix/dosdevices/c:"
  printf '%s\n' 'WINE REGISTRY Version 2' '' \
    '[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0] 1700000000' \
    '"SetupPath"="C:\\Flight Sim\\"' >"$WORK/prefix/system.reg"
  printf '%s\n' 'WINE REGISTRY Version 2' '' \
    '[Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0] 1700000000' \
    '"SetupPath"="D:\\FSX"' >"$WORK/winehome/.wine/system.reg"
  run -C "$WORK/home" WINEPREFIX="$WORK/prefix" quorvane-cli root
  run -C "$WORK/home" WINEPREFIX="$WORK/prefix" quorvane-cli payload show A318
  # The prefix and the working folder both hold the aircraft: the windows would ask, the command line stops.
  run WINEPREFIX="$WORK/prefix" quorvane-cli root
  run WINEPREFIX="$WORK/prefix" quorvane-cli --json payload show A318
  run HOME="$WORK/winehome" quorvane-cli --json root
  run WINEPREFIX="$WORK/home" quorvane-cli root
  run WINEPREFIX="$WORK/prefix" quorvane-cli --root "$WORK/fsx" root
  run -C "$WORK/home" quorvane-cli --json root

  # ---------------------------------------------------------------- aircraft
  group "aircraft: the five types and their files"
  run quorvane-cli --root "$WORK/fsx" aircraft
  run quorvane-cli --json --root "$WORK/fsx" aircraft
  # A321 CFM file removed, A320 CFM file unreadable (the IAE one counts
  # then), ACJ file unreadable: not installed.
  fsx_copy partial
  rm "$WORK/partial/SimObjects/Airplanes/Halvorn ZKT A321/aircraft.cfg"
  chmod 000 "$WORK/partial/SimObjects/Airplanes/Halvorn ZKT A320/aircraft.cfg" \
    "$WORK/partial/SimObjects/Airplanes/Halvorn ZKT A319CJ/aircraft.cfg"
  run quorvane-cli --root "$WORK/partial" aircraft
  mkdir "$WORK/empty"
  run quorvane-cli --json --root "$WORK/empty" aircraft
  run quorvane-cli aircraft
  run quorvane-cli aircraft A318
  run quorvane-cli aircraft --type A318

  # ---------------------------------------------------------------- cfg
  group "cfg: reading and writing INI files"
  mkdir -p "$WORK/files"
  printf '%s\r\n' '; sample' '[Main]' 'name=  Quorvane  ' 'quoted="  spaced  "' 'number=42' \
    'negative=-17' 'hex=0x1F' 'text=12abc' $'accent=caf\xe9' '' '[Other]' 'name=second' >"$WORK/files/sample.cfg"
  cp "$WORK/files/sample.cfg" "$WORK/files/readonly.cfg"
  chmod 444 "$WORK/files/readonly.cfg"
  cp "$WORK/files/sample.cfg" "$WORK/files/unreadable.cfg"
  chmod 000 "$WORK/files/unreadable.cfg"
  local f="$WORK/files/sample.cfg"
  run quorvane-cli cfg get "$f" Main name
  run quorvane-cli cfg get "$f" main NAME
  run quorvane-cli cfg get "$f" Main quoted
  run quorvane-cli --json cfg get "$f" Main accent
  run quorvane-cli cfg get "$f" Main missing --default fallback
  run quorvane-cli cfg get "$f" Main missing --default=-dash
  run quorvane-cli cfg get "$f" Main name --size 4
  run quorvane-cli cfg get "$f" Main name --size 0
  run quorvane-cli cfg get "$f" Main name --size -1
  run quorvane-cli cfg get "$f" Main name --size ten
  run quorvane-cli cfg get "$f" Main name --size
  run quorvane-cli cfg get "$WORK/files/absent.cfg" Main name --default '"quoted default"'
  run quorvane-cli cfg get "$WORK/files/unreadable.cfg" Main name --default gone
  run quorvane-cli cfg get "$f" Main name --default 'Ω'
  run quorvane-cli cfg get "$f" Main
  run quorvane-cli cfg get "$f" Main name --bogus x
  for key in number negative hex text missing; do
    run quorvane-cli cfg getint "$f" Main "$key"
  done
  run quorvane-cli --json cfg getint "$f" Main missing --default -5
  run quorvane-cli cfg getint "$f" Main missing --default 5x
  run quorvane-cli cfg set "$f" Main name 'new value'
  run quorvane-cli --json cfg set "$f" Added key 'café'
  run quorvane-cli cfg set "$f" Main number -8
  run quorvane-cli cfg set "$f" Main number -- --nine
  run quorvane-cli cfg set "$f" Main number --nine
  run quorvane-cli cfg set "$f" Main 'a=b' value
  run quorvane-cli cfg set "$f" Main key 'Ω'
  run quorvane-cli cfg set "$f" Main key
  run quorvane-cli cfg set "$WORK/files/new.cfg" Fresh key value
  run quorvane-cli --json cfg set "$WORK/files/missing/new.cfg" Fresh key value
  run quorvane-cli cfg set "$WORK/files/readonly.cfg" Main name Quorvane
  # A failure names the file as it is on disk and says why.
  run quorvane-cli cfg set "$WORK/FILES/ReadOnly.CFG" Main name Quorvane
  cp "$WORK/files/sample.cfg" "$WORK/files/writeonly.cfg"
  chmod 200 "$WORK/files/writeonly.cfg"
  run quorvane-cli --json cfg set "$WORK/files/writeonly.cfg" Main name Quorvane
  run quorvane-cli cfg set "$WORK/files" Main name Quorvane
  run -C "$WORK/files" quorvane-cli cfg get sample.cfg Other name
  run quorvane-cli cfg
  run quorvane-cli cfg put "$f" Main name

  # ---------------------------------------------------------------- weights
  group "weights: the load manager's figures for a given payload"
  run quorvane-cli weights A320 --first 12 --second 120 --forward 50 --aft 50 --empty 42389
  run quorvane-cli weights a320 --first 12 --second 120 --forward 50 --aft 50 --empty 42389 --unit lb
  run quorvane-cli --json weights 1 --first 0 --second 0 --forward 0 --aft 0 --empty 0
  run quorvane-cli weights acj --first=4 --second=20 --forward=100 --aft=100 --empty=2147483647
  run quorvane-cli weights A321 --first 1 --first 16 --second 160 --forward 10 --aft 90 --empty 48000
  # Each value out of its range, not a number, or missing; bad type and unit.
  run quorvane-cli weights A320 --first 13 --second 0 --forward 0 --aft 0 --empty 0
  run quorvane-cli weights A320 --first 0 --second 0 --forward -1 --aft 0 --empty 0
  run quorvane-cli weights A320 --first 0 --second 0 --forward 0 --aft 0 --empty 2147483648
  run quorvane-cli weights A320 --first 0 --second 0 --forward 0 --aft 0 --empty 4e4
  run quorvane-cli weights A320 --first 0 --second 0 --forward 0 --aft 0
  run quorvane-cli weights A380 --first 0 --second 0 --forward 0 --aft 0 --empty 0
  run quorvane-cli weights A320 --first 0 --second 0 --forward 0 --aft 0 --empty 0 --unit oz
  run quorvane-cli weights --first 0
  run quorvane-cli weights A320 A321

  # ---------------------------------------------------------------- fuel
  group "fuel: trip fuel and the fuel planner"
  run quorvane-cli fuel trip A320 --distance 500 --altitude 35000 --cost-index 30 --weight 60000
  run quorvane-cli --json fuel trip 4 --distance 1200 --altitude 37000 --cost-index 0 --weight 70000
  run quorvane-cli fuel trip acj --distance -1 --altitude 99999 --cost-index 999 --weight 0
  run quorvane-cli fuel trip A320 --distance 500 --altitude 35000 --cost-index 30
  run quorvane-cli fuel trip A320 --distance 500nm --altitude 35000 --cost-index 30 --weight 1
  run quorvane-cli fuel trip A320 --distance 500 --altitude 35000 --cost-index 30 --weight 1 --zfw 1
  run quorvane-cli fuel plan A320 --distance 500 --altitude 35000 --cost-index 30 --zfw 60000
  run quorvane-cli fuel plan A319 --distance 800 --altitude 33000 --cost-index 20 --zfw 120000 --unit lb
  run quorvane-cli --json fuel plan A321 --distance 900 --altitude 31000 --cost-index 40 --zfw 65000 \
    --taxi 300 --reserve 3 --final 1500
  # Not enough tank capacity: the plan is printed and the warning follows.
  run quorvane-cli fuel plan A318 --distance 3000 --altitude 35000 --cost-index 30 --zfw 50000
  run quorvane-cli fuel plan A320 --distance 0 --altitude 35000 --cost-index 30 --zfw 60000
  run quorvane-cli --json fuel plan A320 --distance 500 --altitude 35000 --cost-index 30 --zfw 60000 --taxi -1
  run quorvane-cli fuel plan A320 --distance 500 --altitude 35000 --cost-index 30 --zfw 60000 --unit st
  run quorvane-cli fuel plan A320 --distance 500 --altitude 35000 --cost-index 30 --zfw 60000 --reserve five
  run quorvane-cli fuel plan 6 --distance 500 --altitude 35000 --cost-index 30 --zfw 60000
  run quorvane-cli fuel plan --distance 500
  run quorvane-cli fuel
  run quorvane-cli fuel burn A320

  # ---------------------------------------------------------------- payload
  group "payload: the load manager of one type, read and saved"
  run quorvane-cli --root "$WORK/fsx" payload show A320
  run quorvane-cli --root "$WORK/fsx" payload show a321 --unit lb
  run quorvane-cli --json --root "$WORK/fsx" payload show 5
  run quorvane-cli payload show A318
  run quorvane-cli --root "$WORK/partial" payload show A321
  run quorvane-cli --json --root "$WORK/partial" payload show ACJ
  run quorvane-cli --root "$WORK/fsx" payload set A320 --first 10 --second 100 --forward 20 --aft 80
  run quorvane-cli --json --root "$WORK/fsx" payload set ACJ --first 999 --second -3
  run quorvane-cli --root "$WORK/fsx" payload set A318
  run quorvane-cli --root "$WORK/fsx" payload show A320
  run quorvane-cli --root "$WORK/partial" payload set ACJ --first 1
  run quorvane-cli --json --root "$WORK/partial" payload set ACJ --first 1
  # The IAE file of the A321 read-only: the CFM one is saved all the same.
  fsx_copy readonly
  chmod 444 "$WORK/readonly/SimObjects/Airplanes/Halvorn ZKT A321IAE/aircraft.cfg"
  run quorvane-cli --root "$WORK/readonly" payload set A321 --forward 75
  run quorvane-cli --root "$WORK/fsx" payload set A320 --first ten
  run quorvane-cli --root "$WORK/fsx" payload set A320 --unit lb
  run quorvane-cli --root "$WORK/fsx" payload show A320 --unit kilo
  run quorvane-cli --root "$WORK/fsx" payload show A320 --first 1
  run quorvane-cli --root "$WORK/fsx" payload show B737
  run quorvane-cli --root "$WORK/fsx" payload show
  run quorvane-cli payload
  run quorvane-cli payload load A320

  # ---------------------------------------------------------------- options
  group "options: the aircraft options in the preferences file"
  run quorvane-cli --root "$WORK/fsx" options show
  run quorvane-cli --root "$WORK/fsx" options set UnitSystem=1
  run quorvane-cli --json --root "$WORK/fsx" options set Locker=0 Modifier=2 PanelVolume=150 IRSAlignmentTime=300
  run quorvane-cli --root "$WORK/fsx" options set UserExperience=2 AutoPause=1 FsuipcUsage=1
  run quorvane-cli --root "$WORK/fsx" options set
  run quorvane-cli --json --root "$WORK/fsx" options show
  # Refused as the dialog would refuse them: nothing is written.
  run quorvane-cli --root "$WORK/fsx" options set Locker=2 Modifier=3
  run quorvane-cli --root "$WORK/fsx" options set PushbackType=1
  run quorvane-cli --json --root "$WORK/fsx" options set FMGCSaveMode=1
  run quorvane-cli --root "$WORK/fsx" options set AutoPause=2
  run quorvane-cli --root "$WORK/fsx" options set UnitSystem=7
  run quorvane-cli --root "$WORK/fsx" options set Locker=9
  run quorvane-cli --root "$WORK/fsx" options set Bogus=1
  run quorvane-cli --root "$WORK/fsx" options set UnitSystem
  run quorvane-cli --root "$WORK/fsx" options set UnitSystem=metric
  run quorvane-cli --root "$WORK/fsx" options set UnitSystem=-1
  run quorvane-cli --root "$WORK/fsx" options cold-and-dark
  run quorvane-cli --json --prefs "$WORK/files/prefs-elsewhere.cfg" options cold-and-dark
  run quorvane-cli --prefs "$WORK/files/prefs-elsewhere.cfg" options show
  # A read-only preferences file, an unreadable one, a read-only folder.
  fsx_copy ro-prefs
  printf '[Configuration]\r\nUnitSystem=1\r\n' >"$WORK/ro-prefs/Halvorn/Quorvane/Prefs.cfg"
  chmod 444 "$WORK/ro-prefs/Halvorn/Quorvane/Prefs.cfg"
  run quorvane-cli --root "$WORK/ro-prefs" options show
  run quorvane-cli --root "$WORK/ro-prefs" options set UnitSystem=0
  run quorvane-cli --json --root "$WORK/ro-prefs" options cold-and-dark
  chmod 000 "$WORK/ro-prefs/Halvorn/Quorvane/Prefs.cfg"
  run quorvane-cli --json --root "$WORK/ro-prefs" options show
  fsx_copy ro-folder
  chmod 555 "$WORK/ro-folder/Halvorn/Quorvane"
  run quorvane-cli --root "$WORK/ro-folder" options set UnitSystem=1
  run quorvane-cli --root "$WORK/empty" options cold-and-dark
  run quorvane-cli --root "$WORK/fsx" options show all
  run quorvane-cli --root "$WORK/fsx" options show --all
  run quorvane-cli options
  run quorvane-cli options reset

  # ---------------------------------------------------------------- keys
  group "keys: key names and codes of the two layouts"
  # One table of codes, named in both layouts (option and environment).
  for code in 0 2 16 39 41 40 70 82 211 999; do
    run quorvane-cli --layout en keys name "$code"
    run QUORVANE_KEYBOARD_LAYOUT=fr quorvane-cli keys name "$code"
  done
  for modifier in 1 3 4; do
    run quorvane-cli --layout fr keys name 16 --modifier "$modifier"
  done
  run quorvane-cli --json --layout fr keys name 70 --modifier 3
  run QUORVANE_KEYBOARD_LAYOUT=fr quorvane-cli --layout en keys name 16
  run QUORVANE_KEYBOARD_LAYOUT=de quorvane-cli keys name 16
  run -u QUORVANE_KEYBOARD_LAYOUT quorvane-cli keys name 16
  run quorvane-cli keys name x
  run quorvane-cli keys name 16 --modifier shift
  run quorvane-cli keys name 16 17
  for vk in 65 87 77 222 223 96 65601 -191; do
    run quorvane-cli --json --layout en keys code "$vk"
    run QUORVANE_KEYBOARD_LAYOUT=fr quorvane-cli --json keys code "$vk"
  done
  run quorvane-cli keys code
  run quorvane-cli keys code A

  group "keys: the assignments in the preferences file"
  run quorvane-cli --root "$WORK/fsx" keys list
  run quorvane-cli --root "$WORK/fsx" keys set 0 --modifier 1 --key 41
  run quorvane-cli --root "$WORK/fsx" --layout fr keys set 16 --vk 65 --shift --ctrl
  run QUORVANE_KEYBOARD_LAYOUT=fr quorvane-cli --json --root "$WORK/fsx" keys set 90 --vk 222
  run quorvane-cli --root "$WORK/fsx" keys set 1 --modifier 7 --key -4
  run QUORVANE_KEYBOARD_LAYOUT=fr quorvane-cli --root "$WORK/fsx" keys list
  run quorvane-cli --json --root "$WORK/fsx" keys list
  run quorvane-cli --root "$WORK/fsx" keys set 2 --vk 65 --alt
  run quorvane-cli --root "$WORK/fsx" keys set 91 --vk 65
  run quorvane-cli --root "$WORK/fsx" keys set -1 --vk 65
  run quorvane-cli --root "$WORK/fsx" keys set one --vk 65
  run quorvane-cli --root "$WORK/fsx" keys set 2 --modifier 1
  run quorvane-cli --root "$WORK/fsx" keys set 2 --modifier 1 --key 30 --vk 65
  run quorvane-cli --root "$WORK/fsx" keys set 2 --shift
  run quorvane-cli --root "$WORK/fsx" keys set 2
  run quorvane-cli --root "$WORK/fsx" keys set 2 --vk 256
  run quorvane-cli --root "$WORK/fsx" keys set 2 --modifier x --key 30
  run quorvane-cli --root "$WORK/fsx" keys set 2 --vk 65 --shift=1
  run quorvane-cli --root "$WORK/fsx" keys set 2 3 --vk 65
  run quorvane-cli --root "$WORK/ro-folder" keys set 2 --vk 65
  run quorvane-cli --root "$WORK/ro-prefs" keys list
  run quorvane-cli --root "$WORK/fsx" keys list extra
  run quorvane-cli keys
  run quorvane-cli keys press 65

  # ---------------------------------------------------------------- digest
  group "digest: the installer's digests of files"
  local fs9="$WORK/pristine/fs9"
  printf 'digest me\r\n' >"$WORK/files/-dash.txt"
  printf 'double dash\n' >"$WORK/files/--odd"
  : >"$WORK/files/empty.bin"
  run quorvane-cli digest "$fs9/Gauges/A318_Night.gau" "$fs9/QuorvaneUpgrade/ReadMe.txt" "$WORK/files/empty.bin"
  run quorvane-cli --json digest "$fs9/Aircraft/Halvorn ZKT A320/panel/A320CFM_Halvorn.gau"
  run -C "$WORK/files" quorvane-cli digest -dash.txt sample.cfg
  run -C "$WORK/files" quorvane-cli digest --odd
  run -C "$WORK/files" quorvane-cli digest -- --odd
  run quorvane-cli digest "$WORK/files/sample.cfg" "$WORK/files/absent" "$WORK/files/unreadable.cfg" "$WORK/files"
  run quorvane-cli --json digest "$WORK/files/sample.cfg" "$WORK/files/absent"
  # Bytes that are not UTF-8: kept in plain output, U+FFFD in JSON.
  mkdir -p "$WORK/files/"$'\xff'
  printf 'not utf-8\n' >"$WORK/files/"$'\xff/\xff\xfe.gau'
  run quorvane-cli digest "$WORK/files/"$'\xff/\xff\xfe.gau'
  run quorvane-cli --json digest "$WORK/files/"$'\xff/\xff\xfe.gau' "$WORK/files/"$'\xff/\xc0\xaf.gau'
  run quorvane-cli --json --root "$WORK/files/"$'\xff' aircraft
  run quorvane-cli --json cfg set "$WORK/files/"$'\xff/missing/\xed\xa0\x80.cfg' Main name Quorvane
  run quorvane-cli digest

  # ---------------------------------------------------------------- upgrade
  group "upgrade: the Upgrade v2 installer on the FS2004 demo folder"
  run quorvane-cli upgrade
  run quorvane-cli --json upgrade
  run quorvane-cli --root "$WORK/absent" upgrade
  run quorvane-cli --root "$WORK/empty" upgrade now
  run quorvane-cli --root "$WORK/empty" upgrade --force
  fs9_copy fs9
  run quorvane-cli --root "$WORK/fs9" upgrade
  # Run again: every gauge is already Upgrade v2.
  run quorvane-cli --json --root "$WORK/fs9" upgrade
  # Faults, one per target: the A318 gauge is not Upgrade v1, the A319 CFM
  # gauge is missing, the A319 IAE gauge has its backup already, the A320
  # aircraft file is read-only, the A321 IAE aircraft file is unreadable and
  # its backup exists.
  fs9_copy fs9-faults
  local a="$WORK/fs9-faults/Aircraft"
  printf 'not a gauge\r\n' >"$a/Halvorn ZKT A318/panel/A318CFM_Halvorn.gau"
  rm "$a/Halvorn ZKT A319/panel/A319CFM_Halvorn.gau"
  cp -a "$a/Halvorn ZKT A319IAE/panel/A319IAE_Halvorn.gau" "$a/Halvorn ZKT A319IAE/panel/A319IAE_Halvorn.upg1"
  chmod 444 "$a/Halvorn ZKT A320/aircraft.cfg"
  cp -a "$a/Halvorn ZKT A321IAE/aircraft.cfg" "$a/Halvorn ZKT A321IAE/aircraft.upg1"
  chmod 000 "$a/Halvorn ZKT A321IAE/aircraft.cfg"
  run quorvane-cli --root "$WORK/fs9-faults" upgrade
  # A patching program that writes nothing, and none at all.
  fs9_copy fs9-nopatch
  printf '#!/bin/sh\nexit 3\n' >"$WORK/fs9-nopatch/QuorvaneUpgrade/patch.bin"
  run quorvane-cli --json --root "$WORK/fs9-nopatch" upgrade
  rm "$WORK/fs9-nopatch/QuorvaneUpgrade/patch.bin"
  run quorvane-cli --root "$WORK/fs9-nopatch/" upgrade
  # Flight plans (OFP): shown, refused, and as the defaults of payload set and fuel plan.
  local ofp="$SOURCE/tests/data/ofp"
  run quorvane-cli ofp show "$ofp/a320_kgs.xml"
  run quorvane-cli --json ofp show "$ofp/a321_lbs.xml"
  run quorvane-cli ofp show "$ofp/not_ofp.xml"
  run quorvane-cli --json ofp show "$ofp/external_entity.xml"
  run quorvane-cli ofp show
  fsx_copy fsx-ofp
  run quorvane-cli --root "$WORK/fsx-ofp" payload set A320 --ofp "$ofp/a320_kgs.xml" --aft 50
  run quorvane-cli --root "$WORK/fsx-ofp" payload set A319 --ofp "$ofp/acj_kgs.xml"
  run quorvane-cli fuel plan A319 --ofp "$ofp/a319_lbs.xml" --unit lb
  run quorvane-cli --json fuel plan A318 --ofp "$ofp/a318_kgs_route_distance.xml" --cost-index 35
  run quorvane-cli fuel plan A320 --ofp "$ofp/missing_zfw.xml"


  # ---------------------------------------------------------------- limits
  group "payload and fuel: quick loads and the weight limits"
  run quorvane-cli --root "$WORK/fsx" payload set A320 --preset full
  run quorvane-cli --root "$WORK/fsx" payload set A321 --preset empty --first 4
  run quorvane-cli --json --root "$WORK/fsx" payload set A319 --preset random --seed 42
  run quorvane-cli --root "$WORK/fsx" payload set A318 --load-factor 75 --seed 7
  run quorvane-cli --root "$WORK/fsx" payload set A320 --preset half
  run quorvane-cli --root "$WORK/fsx" payload set A320 --preset full --seed 3
  run quorvane-cli --root "$WORK/fsx" payload set A320 --preset empty --load-factor 80
  run quorvane-cli --root "$WORK/fsx" payload set A320 --load-factor 101
  run quorvane-cli --root "$WORK/fsx" payload set A320 --preset random --seed -1
  run quorvane-cli --root "$WORK/fsx" fuel plan A320 --distance 2000 --altitude 35000 --cost-index 30 --zfw 62500
  run quorvane-cli --json --root "$WORK/fsx" fuel plan A321 --distance 900 --altitude 31000 --cost-index 40 --zfw 65000

  # The dry run and the way back to Upgrade v1.
  group "upgrade: --check and --restore"
  fs9_copy fs9-check
  run quorvane-cli --root "$WORK/fs9-check" upgrade --check
  run quorvane-cli --root "$WORK/fs9-check" upgrade --restore
  run quorvane-cli --root "$WORK/fs9-faults" upgrade --check
  run quorvane-cli --json --root "$WORK/fs9" upgrade --check
  run quorvane-cli --root "$WORK/fs9" upgrade --restore
  run quorvane-cli --root "$WORK/fs9" upgrade --check
  run quorvane-cli --root "$WORK/fs9" upgrade --check --restore

  # The target table, which scripts read.
  group "upgrade: --targets"
  run quorvane-cli upgrade --targets
  run quorvane-cli --json upgrade --targets
  run quorvane-cli upgrade --targets --restore


  # ---------------------------------------------------------------- root --list
  group "root --list, --remember, --forget: the folders found in a home"
  # A home with a Steam library listed in libraryfolders.vdf and a Lutris
  # prefix, both holding the demo aircraft; run from a folder outside them.
  local h="$WORK/searchhome"
  mkdir -p "$h/.local/share/Steam/steamapps" "$WORK/library/steamapps/common" "$h/Games/FSX/drive_c" \
    "$h/Games/FSX/dosdevices" "$WORK/outside/a/b"
  cp -a "$WORK/pristine/fsx" "$WORK/library/steamapps/common/FSX"
  cp -a "$WORK/pristine/fsx" "$h/Games/FSX/drive_c/FSX"
  ln -s ../drive_c "$h/Games/FSX/dosdevices/c:"
  printf '%s\n' 'WINE REGISTRY Version 2' '' \
    '[Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0] 1700000000' \
    '"SetupPath"="c:\\fsx"' >"$h/Games/FSX/system.reg"
  printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' "$WORK/library" \
    >"$h/.local/share/Steam/steamapps/libraryfolders.vdf"
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --list
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --json root --list
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --remember "$WORK/library/steamapps/common/FSX"
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --json root
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --root "$WORK/fsx" root
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --root "$WORK/fsx" root --list
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --remember "$WORK/outside"
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --json root --remember "$WORK/none"
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --json root --forget
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --forget
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --list --forget
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --remember
  # The FS2004 folder: remembered by what it holds, used by root and upgrade, forgotten on its own.
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --edition fs2004
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --remember "$WORK/fs9/"
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --remember "$WORK/fsx" --edition fsx
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli --json root --list
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --edition fs2004
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli upgrade --check
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --forget --edition fs2004
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --forget
  run -C "$WORK/outside/a/b" HOME="$h" quorvane-cli root --edition fs9
  run -C "$WORK/outside/a/b" HOME="$WORK/nohome" quorvane-cli root --list
}

transcript | W="$WORK" S="$SOURCE" C="$CLI" perl -pe 's/\Q$ENV{C}\E/<cli>/g; s/\Q$ENV{W}\E/<work>/g; s/\Q$ENV{S}\E/<source>/g'
status=${PIPESTATUS[0]}
chmod -R u+rwX "$WORK" 2>/dev/null
exit "$status"
