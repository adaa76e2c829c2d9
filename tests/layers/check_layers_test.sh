#!/usr/bin/env bash
# The layer check on a scratch source tree: each case writes one file with one
# include and runs the check with the build's own layer table; a crossing must
# fail the check and name the file, its line and the include, an allowed include
# must pass.
#   check_layers_test.sh CHECK_SCRIPT RULES
set -uo pipefail
check=$1
rules=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# file | the line it holds | "pass", or the part of the error the check must print
cases=(
  'editor/tools/a.h|#include "engine/camera.h"|editor/tools/a.h:2: error: "engine/camera.h": editor/tools/ may include only editor/tools/'
  'editor/tools/a.cpp|#include "editor/tilemap.h"|editor/tools/a.cpp:2: error: "editor/tilemap.h"'
  'editor/tools/a.h|#include "../../engine/point.h"|"../../engine/point.h" (engine/point.h)'
  'editor/tools/a.h|#include "../tilemap.h"|"../tilemap.h" (editor/tilemap.h)'
  'editor/tools/a.h|#include <SDL2/SDL.h>|<SDL2/SDL.h>: editor/tools/ may not include SDL or GTK'
  'editor/tools/a.h|#include <gtk/gtk.h>|<gtk/gtk.h>: editor/tools/ may not include SDL or GTK'
  'editor/tools/a.h|#include <engine/camera.h>|<engine/camera.h>: editor/tools/'
  'editor/files/format/a.h|#include "engine/text.h"|"engine/text.h": editor/files/format/ may include only'
  'editor/files/format/a.h|#include "editor/files/file_utils.h"|"editor/files/file_utils.h": editor/files/format/'
  'editor/files/format/a.h|#include "engine/image/picture.h"|"engine/image/picture.h": editor/files/format/ may include only editor/files/format/, editor/tools/'
  'editor/files/format/a.cpp|#include "engine/files/safe_file_writer.h"|"engine/files/safe_file_writer.h": editor/files/format/'
  'engine/files/a.h|#include "editor/files/format/map_json_reader.h"|"editor/files/format/map_json_reader.h": engine/files/ may include only engine/files/'
  'engine/files/a.cpp|#include "../../editor/files/file_utils.h"|"../../editor/files/file_utils.h" (editor/files/file_utils.h): engine/files/'
  'engine/files/a.cpp|#include <editor/tools/tile_rows.h>|<editor/tools/tile_rows.h>: engine/files/'
  'engine/files/a.cpp|#include "engine/image/picture.h"|"engine/image/picture.h": engine/files/ may include only engine/files/'
  'engine/files/a.h|#include <SDL2/SDL.h>|<SDL2/SDL.h>: engine/files/ may not include SDL or GTK'
  'engine/image/a.h|#include "engine/camera.h"|"engine/camera.h": engine/image/ may include only engine/image/'
  'engine/image/a.h|#include <SDL2/SDL.h>|<SDL2/SDL.h>: engine/image/ may not include SDL or GTK'
  'engine/a.h|#include "editor/play_state.h"|"editor/play_state.h": engine/ may include only engine/'
  'engine/dialogs/a.cpp|  #  include "shell/app_config.h"|engine/dialogs/a.cpp:2: error: "shell/app_config.h": engine/'
  'editor/a.cpp|#include "shell/app_config.h"|"shell/app_config.h": editor/ may include only editor/, engine/'
  'editor/a.cpp|#include <SDL2/SDL.h>|<SDL2/SDL.h>: editor/ may not include SDL or GTK'
  'engine/dialogs/gtk/a.cpp|#include "engine/camera.h"|"engine/camera.h": engine/dialogs/gtk/ may include only engine/dialogs/'
  'editor/tools/a.h|#include "editor/tools/cell.h"|pass'
  'editor/tools/a.h|#include "b.h"|pass'
  'editor/tools/a.h|#include <vector>|pass'
  'editor/files/format/a.h|#include "editor/tools/tile_rows.h"|pass'
  'engine/files/a.cpp|#include "engine/files/file_descriptor.h"|pass'
  'engine/image/a.cpp|#include "engine/files/file_bytes.h"|pass'
  'engine/a.h|#include "engine/image/picture.h"|pass'
  'engine/a.h|#include <SDL2/SDL.h>|pass'
  'engine/dialogs/gtk/a.cpp|#include <gtk/gtk.h>|pass'
  'engine/dialogs/gtk/a.cpp|#include "engine/dialogs/file_dialogs.h"|pass'
  'editor/a.cpp|#include "engine/camera.h"|pass'
  'shell/a.cpp|#include "editor/play_state.h"|pass'
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  tree=$scratch/tree
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")" "$tree/editor/tools"
  printf '#pragma once\n%s\n' "$line" >"$tree/$file"
  printf '#pragma once\n' >"$tree/editor/tools/b.h"
  output=$(bash "$check" "$tree" "$rules" 2>&1)
  status=$?
  if [ "$expected" = pass ]; then
    if [ $status -ne 0 ]; then
      echo "FAIL $file with $line: the check refused it: $output"
      failures=$((failures + 1))
    fi
  elif [ $status -eq 0 ] || ! grep -qF -- "$expected" <<<"$output"; then
    echo "FAIL $file with $line: status $status, wanted \"$expected\" in: $output"
    failures=$((failures + 1))
  fi
done
echo "${#cases[@]} cases, $failures failed"
[ $failures -eq 0 ]
