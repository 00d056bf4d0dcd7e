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
  "src/chartlib/model/chart_model.h|chartlib/values/chart_values.h|(model) includes chartlib/values/chart_values.h (format and values)"
  "src/chartlib/values/pie_values.cpp|chartlib/pie/pie_slices.h|(format and values) includes chartlib/pie/pie_slices.h (layout)"
  "src/chartlib/axis/value_axis.cpp|chartlib/interaction/hit_test.h|(layout) includes chartlib/interaction/hit_test.h (interaction)"
  "src/chartlib/interaction/hit_test.cpp|chartlib/paint/hatch.h|(interaction) includes chartlib/paint/hatch.h (paint)"
  "src/chartlib/paint/hatch.cpp|chartlib/widget/chart.h|(paint) includes chartlib/widget/chart.h (widget)"
  "src/chartlib/widget/chart.cpp|input/launch_fields.h|(widget) includes input/launch_fields.h (input and translations)"
  "src/input/launch_fields.cpp|load/chart_table.h|(input and translations) includes load/chart_table.h (load)"
  "src/chartlib/pie/pie_layout.cpp|translation/user_language.h|(layout) includes translation/user_language.h (input and translations)"
  "src/process/qt_startup.cpp|load/chart_table.h|(process) includes load/chart_table.h (load)"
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
