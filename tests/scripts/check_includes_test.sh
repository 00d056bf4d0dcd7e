#!/usr/bin/env bash
# scripts/check-includes passes on this tree, and fails, naming the file and both layers,
# when one wrong-way include is planted in a temporary copy of it (never in the tree).
set -euo pipefail
source_dir=$1
check="$source_dir/scripts/check-includes"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$source_dir/src" "$source_dir/tools" "$copy/"

"$check" "$copy" || { echo "FAIL: the tree as it is was refused"; exit 1; }

# file to plant in | header it includes | what the message must say
cases=(
  "src/chartlib/layout/fill.cpp|chartlib/paint/hatch.h|(layout) includes chartlib/paint/hatch.h (paint)"
  "src/chartlib/model/chart_model.h|chartlib/layout/chart_values.h|(model) includes chartlib/layout/chart_values.h (layout)"
  "src/chartlib/paint/hatch.cpp|chartlib/widget/chart.h|(paint) includes chartlib/widget/chart.h (widget)"
  "src/chartlib/widget/chart.cpp|input/launch_fields.h|(widget) includes input/launch_fields.h (input)"
  "src/input/launch_fields.cpp|setup/chart_table.h|(input) includes setup/chart_table.h (chart set-up)"
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file header said <<<"$entry"
  cp "$copy/$file" "$copy/kept"
  echo "#include \"$header\"" >>"$copy/$file"
  if output=$("$check" "$copy" 2>&1); then
    echo "FAIL: $file including $header was accepted"
    failures=$((failures + 1))
  elif [[ $output != "check-includes: $file:"*"$said" ]]; then
    echo "FAIL: $file including $header: unexpected message: $output"
    failures=$((failures + 1))
  fi
  mv "$copy/kept" "$copy/$file"
done
exit $((failures > 0))
