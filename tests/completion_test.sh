#!/usr/bin/env bash
# The bash completion of lpj2qdxbuild and qdxdump, run by a real bash: each
# case sources the script in a fresh shell, sets the line before the cursor
# as bash does, calls the completion function and compares COMPREPLY (in any
# order). Also with ":" taken out of COMP_WORDBREAKS, where the replies are
# whole words. The options offered are those that each program's --help
# lists (the first spelling of each).
# Usage: completion_test.sh SCRIPT LPJ2QDXBUILD QDXDUMP
set -euo pipefail
script=$(readlink -f "$1")
build_exe=$(readlink -f "$2")
dump_exe=$(readlink -f "$3")
bash -n "$script"

# The options of a program's --help: the first word of each line of the
# option table, cut after ":" (-file:FILE gives -file:).
help_options() {
  "$1" --help | sed -n 's/^  \(-[^ ,]*\).*/\1/p' | sed 's/:.*/:/'
}
mapfile -t build_options < <(help_options "$build_exe")
mapfile -t dump_options < <(help_options "$dump_exe")
((${#build_options[@]} >= 10 && ${#dump_options[@]} >= 6)) || {
  echo "FAILED: --help lists too few options: ${build_options[*]} / ${dump_options[*]}"
  exit 1
}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir "sub dir" empty
touch a.lpj B.LPJ c.drc d.txt x.qdx y.QDX "sub dir/e.lpj" "sub dir/f.drc" "sub dir/g.qdx" r.json s.SARIF t.html

failures=0
default_breaks=$' \t\n"\'><=;|&(:'

# Usage: check BREAKS FUNCTION LINE EXPECTED...
check() {
  local breaks=$1 function=$2 line=$3
  shift 3
  local got expected
  got=$(bash -c '
    source "$1"
    COMP_WORDBREAKS=$2 COMP_LINE=$4 COMP_POINT=${#4}
    read -ra COMP_WORDS <<<"$4"
    COMP_CWORD=${#COMP_WORDS[@]}
    COMPREPLY=()
    "$3"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$script" "$breaks" "$function" "$line")
  expected=$(if (($#)); then printf '%s\n' "$@" | sort; fi)
  if [[ "$got" != "$expected" ]]; then
    echo "FAILED: '$line'"
    echo "  expected: $(echo $expected)"
    echo "  got:      $(echo $got)"
    failures=$((failures + 1))
  fi
}

b=$default_breaks
check "$b" _lpj2qdxbuild "lpj2qdxbuild " "${build_options[@]}"
check "$b" _lpj2qdxbuild "lpj2qdxbuild -f" -file: -flat
check "$b" _lpj2qdxbuild "lpj2qdxbuild -PRE" -preprocess
check "$b" _lpj2qdxbuild "lpj2qdxbuild -Re" -report:
check "$b" _lpj2qdxbuild "lpj2qdxbuild -report:" r.json s.SARIF t.html 'sub\ dir/' empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -Baseline:" r.json 'sub\ dir/' empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -ch" -charset: -check -check:
check "$b" _lpj2qdxbuild "lpj2qdxbuild -check:p" placeholders punctuation
check "$b" _lpj2qdxbuild "lpj2qdxbuild -check:lines,Co" lines,codepage
check "$b" _lpj2qdxbuild "lpj2qdxbuild -d" -drc: -drop-broken
check "$b" _lpj2qdxbuild "lpj2qdxbuild -min-translated:"
check "$b" _lpj2qdxbuild "lpj2qdxbuild --" --help --version
check "$b" _lpj2qdxbuild "lpj2qdxbuild -charset:" unicode codepage utf8
check "$b" _lpj2qdxbuild "lpj2qdxbuild -CHARSET:U" unicode utf8
check "$b" _lpj2qdxbuild "lpj2qdxbuild -file:" a.lpj B.LPJ 'sub\ dir/' empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -flat -File:s" 'sub\ dir/'
check "$b" _lpj2qdxbuild 'lpj2qdxbuild -file:sub\ dir/' 'sub\ dir/e.lpj'
check "$b" _lpj2qdxbuild 'lpj2qdxbuild -file:"sub dir/' 'sub\ dir/e.lpj'
check "$b" _lpj2qdxbuild "lpj2qdxbuild -drc:" c.drc 'sub\ dir/' empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -drc:empty/"
check "$b" _lpj2qdxbuild "lpj2qdxbuild -o" -out:
check "$b" _lpj2qdxbuild "lpj2qdxbuild -file:a.lpj -OUT:" x.qdx y.QDX 'sub\ dir/' empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -out:sub" 'sub\ dir/'
check "$b" _lpj2qdxbuild 'lpj2qdxbuild -out:sub\ dir/' 'sub\ dir/g.qdx'
check "$b" _lpj2qdxbuild "lpj2qdxbuild -bogus:"
check "$b" _qdxdump "qdxdump " x.qdx y.QDX 'sub\ dir/' empty/
check "$b" _qdxdump "qdxdump -" "${dump_options[@]}"
check "$b" _qdxdump "qdxdump --d" --diff
check "$b" _qdxdump "qdxdump --diff x.qdx " x.qdx y.QDX 'sub\ dir/' empty/
check "$b" _qdxdump "qdxdump x.qdx --native-codepage 125" 1250 1251 1252 1253 1254 1255 1256 1257 1258
check "$b" _qdxdump "qdxdump --native-codepage=93" 932 936

b=${default_breaks/:/}
check "$b" _lpj2qdxbuild "lpj2qdxbuild -charset:u" -charset:unicode -charset:utf8
check "$b" _lpj2qdxbuild "lpj2qdxbuild -drc:" -drc:c.drc '-drc:sub\ dir/' -drc:empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -out:" -out:x.qdx -out:y.QDX '-out:sub\ dir/' -out:empty/
check "$b" _lpj2qdxbuild "lpj2qdxbuild -check:lines,w" -check:lines,whitespace

# Both programs are registered by the one script.
bash -c 'source "$1" && complete -p lpj2qdxbuild qdxdump' _ "$script" >/dev/null

if ((failures)); then
  echo "$failures completion case(s) failed"
  exit 1
fi
echo "bash completion: all cases passed"
