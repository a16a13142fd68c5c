#!/usr/bin/env bash
# The installed bash completion of ratiokit-report, driven as bash drives it, against the
# installed program: options read from --help (the "--gear1 ... --gear10" range included),
# gear-set names and captions after --gear-set, quoted for the shell, file names after
# --save, --settings, --batch and
# --compare, the formats and tables, also after '=' as bash breaks the word there, nothing
# after a field option.
set -uo pipefail
prefix=$1
program=$prefix/bin/ratiokit-report
. "$prefix/share/bash-completion/completions/ratiokit-report"
failures=0

# Completes the last word of the given command line; prints the candidates, one a line.
complete_line() {
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _ratiokit_report
  printf '%s\n' "${COMPREPLY[@]}"
}

expect() {  # description, expected candidates (space separated), then the words
  local what=$1 want=$2
  shift 2
  local got
  got=$(complete_line "$@" | sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$want" ]; then
    echo "FAIL $what: got '$got', want '$want'"
    failures=$((failures + 1))
  fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/report-a.txt" "$scratch/report-b.txt"

expect "gear options" "--gear-set --gear-set-file --gear1 --gear10 --gear2 --gear3 --gear4 --gear5 --gear6 --gear7 --gear8 --gear9 --gears" --gear
expect "version and options after an action" "--version" --test1 --vers
expect "start options" "--test1 --test2" --tes
expect "gear-set name" 'Toyota\ W58\ Standard' --gear-set 'Toyota\ W58'
expect "gear-set caption, without regard to case" 'W58\ 5\ Spd' --gear-set w58
expect "gear-set name in quotes" "'Toyota W58 Standard'" --gear-set "'toyota w58"
# Bash breaks a word at ':' as well, and puts a candidate in place of the last piece.
expect "gear-set name with a colon" '1\ 5th\ 5\ Spd 1\ 6th\ 6\ Spd' \
  --gear-set 'Sierra\ Sequential\ 1' :
expect "gear-set name after a colon" '1\ 5th\ 5\ Spd' --gear-set 'Sierra\ Sequential\ 1' : '1\ 5'
expect "no handler names" "" --gear-set mMenuW58
expect "saved file name" "$scratch/report-a.txt $scratch/report-b.txt" --save "$scratch/rep"
expect "settings file name" "$scratch/report-a.txt" --settings "$scratch/report-a"
expect "compared setup file name" "$scratch/report-b.txt" --test1 --compare "$scratch/report-b"
expect "batch file name" "$scratch/report-b.txt" --batch "$scratch/report-b"
expect "formats" "csv json text" --format ""
expect "tables" "drops force gears ladder run shifts solve variants" --format csv --table ""
expect "searches" "final-drive gear-set" --solve ""
expect "curve file name" "$scratch/report-a.txt" --torque-curve "$scratch/report-a"
expect "output options" "--format" --form
# After each option that takes no value the next word is an option again, however the help
# wraps the descriptions around it.
flags=$("$program" --help |
  sed -n 's/^ \{2,6\}\(-[a-zA-Z0-9], \)\{0,1\}\(--[a-z0-9-]*\)\( .*\)\{0,1\}$/\2/p')
case " $(echo $flags) " in
  *" --list-gear-sets "*" --performance "*) ;;
  *) echo "FAIL the options without a value not found in --help: '$flags'"; failures=$((failures + 1)) ;;
esac
for flag in $flags; do
  expect "an option after $flag" "--format" "$flag" --form
done
# As bash breaks "--format=" and "--table=dr" at the '='.
expect "format after =" "csv json text" --format "="
expect "table after =" "drops" --format = csv --table = dr
expect "gear-set caption after =" 'W58\ 5\ Spd' --gear-set = W58
expect "a field value after = is free text" "" --final "="
expect "a field value is free text" "" --final ""
expect "a tyre is free text" "" --tyre ""
expect "a gear ratio in the range" "" --gear4 ""

# Each text offered, typed as offered, picks one gear set, and every gear set is picked.
declare -A picked=()
while IFS= read -r offer; do
  eval "words=($offer)"
  name=$("$program" --test1 --gear-set "${words[0]}" --format json 2>/dev/null |
    grep -o '"gear_set":"[^"]*"')
  if [ -z "$name" ]; then
    echo "FAIL gear-set name $offer: does not pick one gear set"
    failures=$((failures + 1))
  fi
  picked[$name]=1
done < <(complete_line --gear-set "")
names=$("$program" --list-gear-sets --format json | grep -o '"name":"[^"]*"' | sort -u | wc -l)
if [ "${#picked[@]}" -ne "$names" ]; then
  echo "FAIL gear-set names: the offers pick ${#picked[@]} of the $names names"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "completion: all cases pass"
exit "$failures"
