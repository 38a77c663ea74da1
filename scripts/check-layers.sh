#!/usr/bin/env bash
# Checks that every include of the program's own headers goes down the layers,
# never up: app/ (each edition's glue) may include everything; switching/ the
# layers below it; catalogue/ steam/, platform/ and resources/; steam/ (what
# Qorvix knows of Steam) platform/ and resources/; toolkit/ (the Windows
# window toolkit) platform/ and resources/; platform/ resources/; resources/
# nothing of ours (its headers are read by the resource compiler too). No
# layer includes the tests, and nothing below app/ includes the toolkit. Every file below a layer's folder counts, subfolders
# too, and every include form: "x/y.h" and <x/y.h> from the sources' root,
# and a quoted include found beside the including file ("y.h", "../x/y.h"),
# which the compiler tries first. Prints each include that breaks the rule and
# exits non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
  [switching]="switching catalogue steam platform resources"
  [catalogue]="catalogue steam platform resources"
  [steam]="steam platform resources"
  [toolkit]="toolkit platform resources"
  [platform]="platform resources"
  [resources]="resources"
)
# Folders of ours that an include can reach: the layers, app/ and the tests.
ours=" app switching catalogue steam toolkit platform resources tests "

# A path relative to the sources' root without "." and ".." steps, in $resolved.
normalise() {
  local part out=()
  local IFS=/
  for part in $1; do
    case $part in
      "" | .) ;;
      ..) [ ${#out[@]} -gt 0 ] && unset 'out[${#out[@]}-1]' || out+=("..") ;;
      *) out+=("$part") ;;
    esac
  done
  resolved="${out[*]}"
}

status=0
checked=0
for layer in "${!allowed[@]}"; do
  while IFS= read -r -d '' file; do
    checked=$((checked + 1))
    dir=${file%/*}
    while IFS=: read -r line text; do
      [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([<\"])([^>\"]*) ]] || continue
      form=${BASH_REMATCH[1]} name=${BASH_REMATCH[2]}
      # Where the compiler finds it: a quoted name beside the file first.
      resolved=""
      if [ "$form" = '"' ] && [ -e "$dir/$name" ]; then
        normalise "$dir/$name"
      elif [[ "$name" == */* ]]; then
        normalise "$name"
      fi
      target=${resolved%%/*}
      [ -n "$resolved" ] && [[ "$resolved" == */* ]] && [[ "$ours" == *" $target "* ]] || continue
      case " ${allowed[$layer]} " in
        *" $target "*) ;;
        *) echo "check-layers: $file:$line includes $resolved ($name); $layer/ may include only ${allowed[$layer]}"
           status=1 ;;
      esac
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$file" || true)
  done < <(find "$layer" -type f -print0)
done
if [ "$checked" -eq 0 ]; then
  echo "check-layers: no file found below the layers' folders"
  exit 1
fi
[ $status -eq 0 ] && echo "check-layers: every include of $checked files goes down the layers"
# The rooms' files also say by their name which edition they belong to.
bash scripts/check-names.sh || status=1
exit $status
