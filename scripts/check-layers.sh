#!/usr/bin/env bash
# The layer check: every quoted #include of a tracked C++ file must run the right way.
#   - platform layers, in order: com < runtime < win < usercontrol < printing < forms < data;
#     a layer includes only itself and the layers before it;
#   - the libraries (money-edit, control-pack, report-library) include only the platform and
#     themselves, never each other nor the program; the program never includes a library;
#   - a tests/ or testing/ folder may also include its own area's test support, the platform's
#     test support (platform/testsupport, the layers' testing/), and what its area includes;
#   - tools include the platform and the program's code; benchmarks whatever they measure.
# An include is resolved as the compiler does: beside the including file first, then in the
# include roots below. Includes that resolve to no tracked file (Qt, the C++ library) pass.
# Exit status 1 lists every include that runs the wrong way.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(com runtime win usercontrol printing forms data)
libraries=(money-edit control-pack report-library)
mapfile -t tracked < <(git ls-files '*.cpp' '*.h')
# The include roots the targets declare (a root missing here is still found, by the file's name).
roots=(platform platform/testsupport platform/forms/testing platform/data/testing cheque-program cheque-program/forms
  cheque-program/schema cheque-program/schema/testing money-edit control-pack report-library)

# The zone of a file (into $zone): a platform layer, a deliverable, tools or bench; "+test"
# for test folders.
zone_of() {
  local path=$1
  case $path in
    platform/testsupport/*) zone="testsupport"; return ;;
    platform/*) zone=${path#platform/}; zone=${zone%%/*} ;;
    tools/* | bench/*) zone=${path%%/*}; return ;;
    *) zone=${path%%/*} ;;
  esac
  case $path in */tests/* | */testing/*) zone+="+test" ;; esac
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

bad=0
while IFS=: read -r file line text; do
  [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  name=${BASH_REMATCH[1]}
  resolve "${file%/*}" "$name"
  [ -n "$target" ] || continue
  zone_of "$file"
  from=$zone
  zone_of "$target"
  if [[ " ${may[$from]:-} " != *" $zone "* ]]; then
    echo "$file:$line: includes \"$name\" ($zone), which $from may not include"
    bad=1
  fi
done < <(git grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- '*.cpp' '*.h')

if ((bad)); then
  echo "layer check: includes above run the wrong way (see the table in scripts/check-layers.sh)"
  exit 1
fi
echo "layer check: clean"
