#!/usr/bin/env bash
# Fails when a file of one layer includes what its layer may not see.
#   check_layers.sh SOURCE_DIR RULES
# RULES holds one line per layer, fields split by tabs: the layer's home folder,
# the folders it may include (split by spaces), and "platform" when it may
# include SDL and GTK headers, else "no-platform". A file belongs to the layer
# with the longest home that holds it (engine/image/ is not engine/).
# Every fault is printed as "file:line: error: ..."; the exit code is 1 when there
# was one.
set -euo pipefail

source_dir=$(realpath "$1")
rules=$2

homes=()
declare -A sees_of platform_of
while IFS=$'\t' read -r home sees platform; do
  [ -n "$home" ] || continue
  homes+=("$home")
  sees_of[$home]=$sees
  platform_of[$home]=$platform
done <"$rules"

# The folders of the source root that layers live in; an <...> include of one of
# them is checked like a "..." include.
declare -A project_folder
for home in "${homes[@]}"; do project_folder[${home%%/*}]=yes; done
platform_homes=""
for home in "${homes[@]}"; do
  if [ "${platform_of[$home]}" = platform ]; then platform_homes+="${platform_homes:+/, }$home"; fi
done

# Sets `owner` to the home of the layer that holds a file.
find_owner() {
  local file=$1 home
  owner=""
  for home in "${homes[@]}"; do
    if [[ $file == "$home"/* && ${#home} -gt ${#owner} ]]; then owner=$home; fi
  done
}

# Sets `target` to the included file's path from the source root (starting with
# "../" when it lies outside). A name that starts with "." or that exists beside
# the including file counts from that file's folder, any other from the source root.
resolve() {
  local including_dir=$1 name=$2
  if [[ $name == ./* || $name == ../* || -e $source_dir/$including_dir/$name ]]; then
    target=$including_dir/$name
  else
    target=$name
  fi
  if [[ /$target/ == */./* || /$target/ == */../* ]]; then
    target=$(realpath -m --relative-to="$source_dir" "$source_dir/$target")
  fi
}

is_platform_header() {
  [[ $1 =~ ^(SDL|gtk/|gdk/|gdk-pixbuf/|glib|gio/|gobject/) ]]
}

faults=0
fault() {
  echo "$1: error: $2" >&2
  faults=$((faults + 1))
}

check_include() {
  local file=$1 line=$2 text=$3 home=$4
  local name kind shown
  if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
    name=${BASH_REMATCH[1]} kind=quoted shown="\"${BASH_REMATCH[1]}\""
  elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
    name=${BASH_REMATCH[1]} kind=system shown="<${BASH_REMATCH[1]}>"
  else
    return 0
  fi
  local where="$file:$line"
  if [ "$kind" = system ]; then
    if is_platform_header "$name" && [ "${platform_of[$home]}" != platform ]; then
      fault "$where" "$shown: $home/ may not include SDL or GTK; only $platform_homes/ may"
    fi
    [ -n "${project_folder[${name%%/*}]:-}" ] || return 0
  fi
  local allowed=no folder
  resolve "${file%/*}" "$name"
  for folder in ${sees_of[$home]}; do
    if [[ $target == "$folder"/* ]]; then allowed=yes; fi
  done
  if [ "$allowed" = no ]; then
    [ "$target" = "$name" ] || shown="$shown ($target)"
    fault "$where" "$shown: $home/ may include only ${sees_of[$home]// /\/, }/"
  fi
}

for home in "${homes[@]}"; do
  [ -d "$source_dir/$home" ] || continue
  while IFS= read -r -d '' path; do
    file=${path#"$source_dir"/}
    find_owner "$file"
    [ "$owner" = "$home" ] || continue
    while IFS=: read -r line text; do
      check_include "$file" "$line" "$text" "$home"
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$path" || true)
  done < <(find "$source_dir/$home" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)
done

if [ "$faults" -gt 0 ]; then
  echo "layer check: $faults include(s) cross a layer boundary (the layers are set in CMakeLists.txt)" >&2
  exit 1
fi
