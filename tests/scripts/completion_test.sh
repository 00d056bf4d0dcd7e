#!/usr/bin/env bash
# The bash completions in share/completions, as bash-completion loads them, offer each
# program's options, commands and files for the words typed so far.
set -uo pipefail
source_dir=$1
loader=/usr/share/bash-completion/bash_completion
if [[ ! -r $loader ]]; then
  echo "bash-completion is missing: scripts/setup installs it"
  exit 77
fi
# No -e: bash_completion's own functions return non-zero in places.
source "$loader"
for program in chartview chartview-render chartview-data chartview-open; do
  source "$source_dir/share/completions/$program"
done
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
cd "$files" && mkdir folder && touch sales.dat sales.csv sales.chartview chart.png notes.txt

# Completes the line (the cursor at its end) and prints the offers sorted on one line.
offers() {
  local line=$1
  COMP_LINE=$line COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function
  function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

# line typed | offers expected
cases=(
  "chartview --|--help --version"
  "chartview sa|sales.chartview sales.csv sales.dat"
  "chartview sales.dat|Sa|"
  "chartview sales.dat x|"
  "chartview-render --s|--scale --size"
  "chartview-render -|--describe --format --help --range --scale --size --version -o"
  "chartview-render --format |pdf png svg"
  "chartview-render -o |chart.png folder"
  "chartview-render --size |779x530"
  "chartview-render --describe s|sales.chartview sales.csv sales.dat"
  "chartview-data |--help --version dump pack"
  "chartview-data pack --|--header --no-header"
  "chartview-data pack |folder sales.csv"
  "chartview-data pack --header sales.csv |folder sales.dat"
  "chartview-data pack sales.csv sales.dat |"
  "chartview-data dump --|--no-header"
  "chartview-data dump |folder sales.dat"
  "chartview-open -|--help --pie --version"
  "chartview-open --pie sales.c|sales.chartview sales.csv"
  "chartview-open sales.chartview |"
  "chartview-open --help |"
)
failures=0
for entry in "${cases[@]}"; do
  line=${entry%|*}
  expected=${entry##*|}
  got=$(offers "$line")
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line' offers '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
