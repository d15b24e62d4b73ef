# Bash completion for lpj2qdxbuild and qdxdump, installed under both names.
#
# lpj2qdxbuild: its options (case-blind, like the program), the values of
# -charset:, the check names of -check: (after the last comma), and after
# -file:, -drc:, -out:, -baseline: or -report: the .lpj, .drc, .qdx, .json or
# report (.json, .sarif, .html) files and the folders on the way to them. qdxdump: its options, code pages after
# --native-codepage, and .qdx files and folders.
#
# Plain bash: compgen and compopt, nothing of the bash-completion package.
# The word before the cursor is read from COMP_LINE, so that "-file:" stays
# one word whether or not ":" is in COMP_WORDBREAKS.

# Sets _lpj2qdx_raw (the word before the cursor as typed), _lpj2qdx_cur (the
# same with its quotes and backslashes removed) and _lpj2qdx_prev (the word
# before it, unquoted).
_lpj2qdx_words() {
  local line=${COMP_LINE:0:COMP_POINT} quote= c i
  _lpj2qdx_raw= _lpj2qdx_cur= _lpj2qdx_prev=
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    if [[ -z $quote && $c == [[:space:]] ]]; then
      [[ -n $_lpj2qdx_raw ]] && _lpj2qdx_prev=$_lpj2qdx_cur
      _lpj2qdx_raw= _lpj2qdx_cur=
      continue
    fi
    _lpj2qdx_raw+=$c
    if [[ $quote == "'" ]]; then
      if [[ $c == "'" ]]; then quote=; else _lpj2qdx_cur+=$c; fi
    elif [[ $c == '\' ]]; then
      c=${line:i+1:1}
      ((i++))
      _lpj2qdx_raw+=$c
      # Inside double quotes a backslash only escapes $ ` " and itself.
      if [[ $quote == '"' && $c != [\$\`\"\\] ]]; then _lpj2qdx_cur+='\'; fi
      _lpj2qdx_cur+=$c
    elif [[ $c == '"' && $quote == '"' ]]; then
      quote=
    elif [[ -z $quote && ( $c == "'" || $c == '"' ) ]]; then
      quote=$c
    else
      _lpj2qdx_cur+=$c
    fi
  done
}

# Adds to the caller's `replies` KEY followed by each folder (with a "/") and
# each file ending in one of the .EXTs (any letter case) whose name starts
# with PREFIX.
# Usage: _lpj2qdx_files KEY PREFIX EXT...
_lpj2qdx_files() {
  local key=$1 prefix=$2 name ext
  shift 2
  local -a names
  mapfile -t names < <(compgen -f -- "$prefix")
  for name in "${names[@]}"; do
    if [[ -d $name ]]; then
      replies+=("$key$(printf '%q' "$name")/")
    else
      for ext; do
        if [[ ${name,,} == *."$ext" ]]; then
          replies+=("$key$(printf '%q' "$name")")
          break
        fi
      done
    fi
  done
}

# Adds to the caller's `replies` each of the WORDS that starts with PREFIX,
# letter case ignored, after KEY.
# Usage: _lpj2qdx_choices KEY PREFIX WORDS...
_lpj2qdx_choices() {
  local key=$1 prefix=${2,,} word
  shift 2
  for word; do
    [[ ${word,,} == "$prefix"* ]] && replies+=("$key$word")
  done
}

# COMPREPLY from whole words: readline replaces only the part of the word
# after its last ":" or "=" when that character breaks words, so that part
# is cut off. A reply ending in ":", "=" or "/" gets no space after it.
_lpj2qdx_reply() {
  local cut= reply i c
  for ((i = ${#_lpj2qdx_raw} - 1; i >= 0; i--)); do
    c=${_lpj2qdx_raw:i:1}
    if [[ ($c == : || $c == =) && $COMP_WORDBREAKS == *"$c"* ]]; then
      cut=${_lpj2qdx_raw:0:i+1}
      break
    fi
  done
  COMPREPLY=()
  for reply; do
    [[ -n $cut && $reply == "$cut"* ]] && reply=${reply:${#cut}}
    COMPREPLY+=("$reply")
    [[ $reply == *[:=/] ]] && compopt -o nospace 2>/dev/null
  done
  return 0
}

_lpj2qdxbuild() {
  _lpj2qdx_words
  local cur=$_lpj2qdx_cur
  local -a replies=()
  case ${cur,,} in
    -file:*) _lpj2qdx_files "${cur:0:6}" "${cur:6}" lpj ;;
    -drc:*) _lpj2qdx_files "${cur:0:5}" "${cur:5}" drc ;;
    -out:*) _lpj2qdx_files "${cur:0:5}" "${cur:5}" qdx ;;
    -report:*) _lpj2qdx_files "${cur:0:8}" "${cur:8}" json sarif html htm ;;
    -baseline:*) _lpj2qdx_files "${cur:0:10}" "${cur:10}" json ;;
    -charset:*) _lpj2qdx_choices "${cur:0:9}" "${cur:9}" unicode codepage utf8 ;;
    -check:*)
      local names=${cur:7} done=
      [[ $names == *,* ]] && done=${names%,*},
      _lpj2qdx_choices "${cur:0:7}$done" "${names##*,}" placeholders accelerator whitespace punctuation lines \
        codepage language ;;
    -min-translated:*) ;;
    *) _lpj2qdx_choices "" "$cur" -file: -drc: -flat -preprocess -charset: -out: -verbose -check -check: \
         -drop-broken -baseline: -min-translated: -report: --help --version ;;
  esac
  _lpj2qdx_reply "${replies[@]}"
}

_qdxdump() {
  _lpj2qdx_words
  local cur=$_lpj2qdx_cur
  local -a replies=()
  local codepages=(874 932 936 949 950 1250 1251 1252 1253 1254 1255 1256 1257 1258)
  if [[ $_lpj2qdx_prev == --native-codepage ]]; then
    _lpj2qdx_choices "" "$cur" "${codepages[@]}"
  else
    case $cur in
      --native-codepage=*) _lpj2qdx_choices "--native-codepage=" "${cur:18}" "${codepages[@]}" ;;
      -*) _lpj2qdx_choices "" "$cur" --json --verify --diff --native-codepage --help --version ;;
      *) _lpj2qdx_files "" "$cur" qdx ;;
    esac
  fi
  _lpj2qdx_reply "${replies[@]}"
}

complete -F _lpj2qdxbuild lpj2qdxbuild
complete -F _qdxdump qdxdump
