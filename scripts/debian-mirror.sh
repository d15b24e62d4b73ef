#!/usr/bin/env bash
# Prints the address of the Debian archive that this machine's apt sources
# use for RELEASE (default bookworm): the URI of the first enabled "deb"
# entry that lists RELEASE itself among its suites, read in apt's order from
# APT_DIR/sources.list (one-line entries) and then APT_DIR/sources.list.d/,
# *.list (one-line) and *.sources (deb822) files in name order. Fails with a
# message when there is none. APT_DIR defaults to /etc/apt.
# Usage: scripts/debian-mirror.sh [RELEASE [APT_DIR]]
# Sourced, it only defines debian_mirror, which takes the same arguments.

# One-line entries: "deb [options] URI SUITE [COMPONENT...]".
_debian_mirror_list() {
  local release=$1 file=$2 line type uri suite
  local -a words
  while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -ra words <<<"$line"
    ((${#words[@]} >= 3)) || continue
    type=${words[0]}
    words=("${words[@]:1}")
    if [[ ${words[0]} == \[* ]]; then  # options, up to the word that ends in "]"
      while ((${#words[@]})) && [[ ${words[0]} != *\] ]]; do words=("${words[@]:1}"); done
      words=("${words[@]:1}")
    fi
    uri=${words[0]:-} suite=${words[1]:-}
    if [[ $type == deb && $suite == "$release" && $uri != cdrom:* ]]; then
      printf '%s\n' "$uri"
      return 0
    fi
  done <"$file"
  return 1
}

# deb822 stanzas: "Types:", "URIs:", "Suites:" and "Enabled:" fields; lines
# that start with white space continue a field, "#" lines are comments.
_debian_mirror_sources() {
  local release=$1 file=$2 line field value last=
  local types= uris= suites= enabled=yes
  local -a entries=()
  # Each stanza becomes one entry "types|uris|suites|enabled".
  while IFS= read -r line || [[ -n $line ]]; do
    if [[ -z ${line//[[:space:]]/} ]]; then
      [[ -n $types$uris ]] && entries+=("$types|$uris|$suites|$enabled")
      types= uris= suites= enabled=yes last=
      continue
    fi
    [[ $line == \#* ]] && continue
    if [[ $line == [[:space:]]* ]]; then
      case $last in
        types) types+=" $line" ;;
        uris) uris+=" $line" ;;
        suites) suites+=" $line" ;;
      esac
      continue
    fi
    field=${line%%:*} value=${line#*:}
    last=${field,,}
    case $last in
      types) types=$value ;;
      uris) uris=$value ;;
      suites) suites=$value ;;
      enabled) enabled=${value//[[:space:]]/} ;;
    esac
  done <"$file"
  [[ -n $types$uris ]] && entries+=("$types|$uris|$suites|$enabled")

  local entry uri
  local -a type_list uri_list suite_list
  for entry in "${entries[@]}"; do
    IFS='|' read -r types uris suites enabled <<<"$entry"
    [[ ${enabled,,} == no ]] && continue
    read -ra type_list <<<"$types"
    read -ra uri_list <<<"$uris"
    read -ra suite_list <<<"$suites"
    [[ " ${type_list[*]} " == *" deb "* && " ${suite_list[*]} " == *" $release "* ]] || continue
    for uri in "${uri_list[@]}"; do
      if [[ $uri != cdrom:* ]]; then
        printf '%s\n' "$uri"
        return 0
      fi
    done
  done
  return 1
}

debian_mirror() {
  local release=${1:-bookworm} apt=${2:-/etc/apt} file
  local -a files=()
  [[ -f $apt/sources.list ]] && files+=("$apt/sources.list")
  for file in "$apt"/sources.list.d/*; do
    [[ -f $file && ( $file == *.list || $file == *.sources ) ]] && files+=("$file")
  done
  for file in "${files[@]}"; do
    if [[ $file == *.sources ]]; then
      _debian_mirror_sources "$release" "$file" && return 0
    else
      _debian_mirror_list "$release" "$file" && return 0
    fi
  done
  echo "No apt source for Debian $release in $apt/sources.list or $apt/sources.list.d/" >&2
  return 1
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  set -euo pipefail
  debian_mirror "$@"
fi
