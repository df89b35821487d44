#!/usr/bin/env bash
# The layer check: every quoted #include of a tracked C++ file must run the right way.
#   - platform layers, in order: com < runtime < win < usercontrol < printing < forms < data;
#     a layer includes only itself and the layers before it;
#   - the libraries (money-edit, control-pack, report-library) include only the platform and
#     themselves, never each other nor the program; the program never includes a library;
#   - a tests/ or testing/ folder may also include its own area's test support, the platform's
#     test support (platform/testsupport, the layers' testing/), and what its area includes;
#   - tools include the platform and the program's code; benchmarks whatever they measure;
#   - inside a wing, its rooms run one way too:
#       report-library: common < store < controls < run < windows, then the entry points at the
#         wing's top folder;
#       control-pack: common < each control room (buttons, numberedit, textedit, edges, copier),
#         which never include each other; the entry points at the top folder include them all;
#       platform/forms: the runtime's parts (the folder itself) < the form (Form.*, Forms.*) <
#         controls/; the parts reach the form only through ControlHost and their own small
#         interfaces, never Form.h; the runtime makes controls only through what controls/
#         defines for it, and never includes one.
#       cheque-program: each of schema/ (the tables and new databases) and proxies/ (the typed
#         library proxies), which never include each other < the shared routines (the folder
#         itself: Tramex, the data environment, the guarded save ...) < forms/ < the start
#         (Inicio.*, main.cpp), which opens the splash;
#     Whoever may include a wing may include all its rooms;
#   - in every folder, the parts (a source and its header are one part) include each other
#     around no loop: one of them is always the lower.
# An include is resolved as the compiler does: beside the including file first, then in the
# include roots below. Includes that resolve to no tracked file (Qt, the C++ library) pass.
# Exit status 1 lists every include that runs the wrong way and the parts of every loop.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(com runtime win usercontrol printing forms data)
libraries=(money-edit control-pack report-library)
mapfile -t tracked < <(git ls-files '*.cpp' '*.h')
# The include roots the targets declare (a root missing here is still found, by the file's name).
roots=(platform platform/testsupport platform/forms/testing platform/data/testing cheque-program cheque-program/forms
  cheque-program/schema cheque-program/schema/testing money-edit control-pack report-library)

# The rooms of each wing, lowest first (see the rules above).
declare -A rooms_of=(
  [report-library]="common store controls run windows"
  [control-pack]="common buttons numberedit textedit edges copier"
  [forms]="form controls"
  [cheque-program]="schema proxies forms start"
)
# The rooms of a wing that are files at its top folder rather than subfolders.
declare -A room_files=(
  [platform/forms/Form.h]=form [platform/forms/Form.cpp]=form
  [platform/forms/Forms.h]=form [platform/forms/Forms.cpp]=form
  [cheque-program/Inicio.h]=start [cheque-program/Inicio.cpp]=start [cheque-program/main.cpp]=start
)

# The zone of a file (into $zone): a platform layer, a deliverable, tools or bench, or a room of
# a wing ("report-library/store", "forms/controls"); "+test" for test folders, whose zone is
# their whole area.
zone_of() {
  local path=$1 rest room
  case $path in
    platform/testsupport/*) zone="testsupport"; return ;;
    platform/*) rest=${path#platform/} ;;
    tools/* | bench/*) zone=${path%%/*}; return ;;
    *) rest=$path ;;
  esac
  zone=${rest%%/*}
  case $path in */tests/* | */testing/*) zone+="+test"; return ;; esac
  if [ -n "${room_files[$path]:-}" ]; then
    zone+="/${room_files[$path]}"
    return
  fi
  rest=${rest#*/}
  room=${rest%%/*}
  if [[ $rest == */* && " ${rooms_of[$zone]:-} " == *" $room "* ]]; then zone+="/$room"; fi
}

# The table: which zones each zone may include.
declare -A may
platform_all="${layers[*]}"
platform_tests="testsupport ${layers[*]/%/+test}"
below=""
below_tests="testsupport"
for layer in "${layers[@]}"; do
  below+=" $layer"
  below_tests+=" $layer+test"
  may[$layer]="$below"
  may[$layer+test]="$below $below_tests"
done
may[testsupport]="testsupport $platform_all"
for area in "${libraries[@]}" cheque-program; do
  may[$area]="$area $platform_all"
  may[$area+test]="$area $area+test $platform_all $platform_tests"
done
may[tools]="tools cheque-program $platform_all"
deliverables="${libraries[*]} cheque-program"
may[bench]="bench $deliverables ${deliverables// /+test }+test $platform_all $platform_tests"

# Whoever may include a wing may include its rooms.
for key in "${!may[@]}"; do
  list=" ${may[$key]} "
  for wing in "${!rooms_of[@]}"; do
    if [[ $list == *" $wing "* ]]; then
      for room in ${rooms_of[$wing]}; do list+="$wing/$room "; done
    fi
  done
  may[$key]=$list
done
# Inside a wing: a room includes the rooms before it (report library), or only common/ (control
# pack), and what its wing may include from outside.
outside_of() { # the zones $1 may include, without its own rooms
  local zone out=""
  for zone in ${may[$1]}; do [[ $zone == "$1" || $zone == "$1/"* ]] || out+=" $zone"; done
  echo "$out"
}
outside=$(outside_of report-library)
before=""
for room in ${rooms_of[report-library]}; do
  before+=" report-library/$room"
  may[report-library/$room]="$before $outside"
done
outside=$(outside_of control-pack)
for room in ${rooms_of[control-pack]}; do
  may[control-pack/$room]="control-pack/common control-pack/$room $outside"
done
# The forms runtime: its parts include the layers before it and each other; the form includes its
# parts; the controls include both. None includes a room above it.
may[forms]="$(outside_of forms) forms"
may[forms/form]="${may[forms]} forms/form"
may[forms/controls]="${may[forms/form]} forms/controls"
# The program: its tables and its proxies need only the platform; the shared routines include
# both; the forms include the routines, the start the forms.
outside=$(outside_of cheque-program)
may[cheque-program/schema]="cheque-program/schema $outside"
may[cheque-program/proxies]="cheque-program/proxies $outside"
may[cheque-program]="cheque-program cheque-program/schema cheque-program/proxies $outside"
may[cheque-program/forms]="${may[cheque-program]} cheque-program/forms"
may[cheque-program/start]="${may[cheque-program/forms]} cheque-program/start"

# The file an include names (into $target, empty when it is not ours).
resolve() {
  local from_dir=$1 name=$2 dir
  target=""
  for dir in "$from_dir" "${roots[@]}"; do
    if [ -f "$dir/$name" ]; then
      target="$dir/$name"
      [[ $target != *"../"* ]] || target=$(realpath -m --relative-to=. "$target")
      return
    fi
  done
  # A root not listed above: the tracked file whose path ends with the name.
  local file
  for file in "${tracked[@]}"; do
    if [[ $file == */"$name" ]]; then
      target=$file
      return
    fi
  done
}

# Includes between the parts of one folder, as "lower upper" lines for tsort.
edges=()
bad=0
while IFS=: read -r file line text; do
  [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  name=${BASH_REMATCH[1]}
  resolve "${file%/*}" "$name"
  [ -n "$target" ] || continue
  [[ ${target%/*} != "${file%/*}" || ${target%.*} == "${file%.*}" ]] || edges+=("${target%.*} ${file%.*}")
  zone_of "$file"
  from=$zone
  zone_of "$target"
  if [[ " ${may[$from]:-} " != *" $zone "* ]]; then
    echo "$file:$line: includes \"$name\" ($zone), which $from may not include"
    bad=1
  fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h')

# Inside a folder no two parts include each other, directly or around a loop: tsort names the
# parts of any loop.
if ! loop=$(printf '%s\n' "${edges[@]}" | tsort 2>&1 >/dev/null) || [ -n "$loop" ]; then
  echo "$loop"
  echo "the parts above include each other around a loop: one of them must be the lower"
  bad=1
fi

if ((bad)); then
  echo "layer check: includes above run the wrong way (see the table in scripts/check-layers.sh)"
  exit 1
fi
echo "layer check: clean"
